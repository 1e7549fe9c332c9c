#pragma once
// An observer of a document's information (tip, cursor coordinates, progress), such as a status
// bar; attached to the document's CInformationFace, which it does not own.
class CInformationFace;

class CInformationObserver {
 public:
  using Subject = CInformationFace;
  virtual ~CInformationObserver() = default;
  // The face after a change; the face that changed may be another document's.
  virtual void Update(CInformationFace* face) = 0;
};
