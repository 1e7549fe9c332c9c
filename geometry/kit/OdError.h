#pragma once
// The error exception of the kit (geometry and drawing database alike). The kit raises it for
// input it refuses; callers that expect a refusal catch it and test its code.
#include <exception>
#include <string>

enum OdResult {
  eOk = 0,
  eInvalidInput = 1,   // an argument outside what the operation accepts
  eNotInvertible = 2,  // a matrix without an inverse (pivot too small)
  eDegenerateGeometry = 3,
  eNotApplicable = 4,        // the curve has no such answer (an open end, a point beyond the curve)
  eNotThatKindOfClass = 5,   // a checked cast to a class the object is not of
  eNullObjectId = 6,         // an open of the null id
  eWasErased = 7,            // an open of an erased object without open-erased
  eKeyNotFound = 8,          // no dictionary entry or table record of that name
  eDuplicateRecordName = 9,  // a table already holds a record of that name
  eDuplicateKey = 10,        // a dictionary already holds an entry of that name
  eHandleInUse = 11,         // an object added under a handle another object has
  eAlreadyInDb = 12,         // an object added to a database twice
  eNotInDatabase = 13,       // an operation that needs the object to be in a database
  eRegappIdNotFound = 14,    // extended data of an application that is not registered
  eInvalidResBuf = 15,       // a result-buffer value asked of the wrong kind
  eFileNotFound = 16,
  eFileAccessError = 17,        // a file that cannot be opened, read or written
  eBadDxfFile = 18,             // a drawing file that does not follow the format
  eFileFormatUnavailable = 19,  // a file format this kit cannot read or write (DWG)
  eInvalidVersion = 20,         // a file version this kit cannot write
  eNotImplemented = 21,
  eNotLoaded = 22,           // creating an object of a class that is not registered
  eInvalidIndex = 23,        // a vertex, point or item index outside the object
  eSelfReference = 24,       // an object made its own owner
  eInvalidName = 236,        // a name the kit refuses for a record or layout
  eNotRegistered = 255,      // deleting a run-time class that is not registered
  eAlreadyRegistered = 313,  // registering a run-time class name twice
};

class OdError : public std::exception {
 public:
  explicit OdError(OdResult code) : m_code(code) {}
  // The code with a detail text (the path, the handle, the line) added to its description.
  OdError(OdResult code, std::string detail) : m_code(code), m_detail(std::move(detail)) {
    m_text = std::string(codeText()) + ": " + m_detail;
  }
  OdResult code() const { return m_code; }
  // A short text naming the code, followed by the detail when there is one.
  const char* description() const { return m_detail.empty() ? codeText() : m_text.c_str(); }
  const std::string& detail() const { return m_detail; }
  const char* what() const noexcept override { return description(); }

 private:
  const char* codeText() const;

  OdResult m_code;
  std::string m_detail;
  std::string m_text;
};
