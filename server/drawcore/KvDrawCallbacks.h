#pragma once
// The callback objects the drawing library hands to the layers below it: the kernel's (the view
// colour), the CAD API's file module (container files), and the host's observer of a document's
// progress and tip text.
#include "cadapi/database/KvFileModules.h"
#include "kernel/core/CInformationFaceObserver.h"
#include "kernel/core/IKernel.h"

class KernelInterface : public IKernel {
 public:
  ~KernelInterface() override = default;
  // Bytes 0 to 2 of the library's view colour.
  void GetViewColor(unsigned char& red, unsigned char& green, unsigned char& blue) override;
};

// Container files go to the container library unchanged: reads with their content option,
// saves always compressed with the fast settings and three coordinates per point. The status
// of the container library is passed on.
class KvFileImp : public IKvFile {
 public:
  ~KvFileImp() override = default;
  Qycore::ErrorStatus readFile(QyDbDatabase* database, const char* fileName, const char* text,
                               void* contentOption) override;
  Qycore::ErrorStatus saveAs(QyDbDatabase* database, const char* fileName, const char* text,
                             long contentHash, QyDbExtents* extents, bool displayData,
                             void* contentOption) override;
};

class IKvInformationFaceObserver;

// What a document's information face holds: it tells the host's observer of every notification
// and, being owned by the face, owns that observer from the moment it is installed.
class KvInformationFaceObserver : public CInformationFaceObserver {
 public:
  explicit KvInformationFaceObserver(IKvInformationFaceObserver* owner) : m_owner(owner) {}
  ~KvInformationFaceObserver() override;
  KvInformationFaceObserver(const KvInformationFaceObserver&) = delete;
  KvInformationFaceObserver& operator=(const KvInformationFaceObserver&) = delete;

  void OnNotify(const stuInformationFaceInfo& info) override;
  // The face now owns this object, and through it the host's observer.
  void SetInstalled() { m_installed = true; }
  bool IsInstalled() const { return m_installed; }
  // The host's observer goes away before the face: nothing is told to it any more.
  void Detach() { m_owner = nullptr; }

 private:
  IKvInformationFaceObserver* m_owner;
  bool m_installed = false;
};

// The host derives its observer from this class. Until it is installed on a document
// (KvDraw::SetKvInformationFaceObserver) it owns its implementation object; once installed the
// document's information face owns the implementation and, through it, this observer, which it
// destroys through the virtual destructor when it is replaced or goes away. A copy shares the
// implementation object without owning it.
class IKvInformationFaceObserver {
 public:
  IKvInformationFaceObserver();
  IKvInformationFaceObserver(const IKvInformationFaceObserver& other);
  IKvInformationFaceObserver& operator=(const IKvInformationFaceObserver&) = delete;
  virtual ~IKvInformationFaceObserver();

  virtual void OnNotify(const stuInformationFaceInfo* info) = 0;
  KvInformationFaceObserver* getImp() const { return m_imp; }
  // False for a copy, which shares the implementation object without owning it.
  bool ownsImp() const { return m_ownsImp; }

 private:
  friend class KvInformationFaceObserver;
  KvInformationFaceObserver* m_imp;
  bool m_ownsImp;
};
