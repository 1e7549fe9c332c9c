#pragma once
// The value kind of every group code (the value types of the DXF reference).
struct OdDxfCode {
  enum Type {
    Unknown,
    Name,
    String,
    Bool,
    Integer8,
    Integer16,
    Integer32,
    Double,
    Angle,
    Point,
    BinaryChunk,
    LayerName,
    Handle,
    ObjectId,
    SoftPointerId,
    HardPointerId,
    SoftOwnershipId,
    HardOwnershipId,
    Integer64,
  };
  static Type _getType(int code);
  static bool isReference(Type t) {
    return t == ObjectId || t == SoftPointerId || t == HardPointerId || t == SoftOwnershipId ||
           t == HardOwnershipId;
  }
};
