#pragma once
// Where the public helpers read the annotation settings from: the settings object of the CAD
// tools registers itself once (KvCADFun::RegistKvCADSet) and lives for the whole process, so
// it is never deleted through this interface.
class IKvKvCADSet {
 public:
  // Decimal places of annotation numbers.
  virtual int GetPzDecimalPlaces() = 0;
  // Annotation text height in view pixels.
  virtual double GetPzTextHeight() = 0;

 protected:
  ~IKvKvCADSet() = default;
};
