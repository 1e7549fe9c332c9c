#include "geometry/kit/OdError.h"

const char* OdError::codeText() const {
  switch (m_code) {
    case eOk:
      return "No error";
    case eInvalidInput:
      return "Invalid input";
    case eNotInvertible:
      return "Matrix is not invertible";
    case eDegenerateGeometry:
      return "Degenerate geometry";
    case eNotApplicable:
      return "Not applicable";
    case eNotThatKindOfClass:
      return "Not that kind of class";
    case eNullObjectId:
      return "Null object id";
    case eWasErased:
      return "Object was erased";
    case eKeyNotFound:
      return "Key not found";
    case eDuplicateRecordName:
      return "Duplicate record name";
    case eDuplicateKey:
      return "Duplicate key";
    case eHandleInUse:
      return "Handle already in use";
    case eAlreadyInDb:
      return "Object already in a database";
    case eNotInDatabase:
      return "Object not in a database";
    case eRegappIdNotFound:
      return "Registered application not found";
    case eInvalidResBuf:
      return "Invalid result buffer";
    case eFileNotFound:
      return "File not found";
    case eFileAccessError:
      return "File access error";
    case eBadDxfFile:
      return "Malformed DXF file";
    case eFileFormatUnavailable:
      return "File format unavailable";
    case eInvalidVersion:
      return "Invalid file version";
    case eNotImplemented:
      return "Not implemented";
    case eNotLoaded:
      return "Class not loaded";
    case eInvalidIndex:
      return "Invalid index";
    case eSelfReference:
      return "Object cannot own itself";
    case eInvalidName:
      return "Invalid name";
    case eNotRegistered:
      return "Class not registered";
    case eAlreadyRegistered:
      return "Class already registered";
  }
  return "Unknown error";
}
