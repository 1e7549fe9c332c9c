#pragma once
// The block insertion of a drawing file: the file chosen in the preview dialog becomes a block
// definition of the control's drawing, and a reference to it, a tenth of the block's size, is
// dragged into place and appended to model space.
//
// A definition made from a file is reused by a later insertion of the same file. A block that
// only shares the file's name (another folder's file of that name, or a block the drawing
// brought along) is never taken for it: the file is read into a block of a free name made from
// the file's name and a number.
#include "platform/win/CString.h"

class COcxDlg;
class QyDbDatabase;
class QyDbEntity;
class QyDbObjectId;

class CInsertBlockOpt {
 public:
  virtual ~CInsertBlockOpt() = default;
  // True when a file was chosen and its block found or made, whether or not the reference was
  // placed; false for a cancelled dialog, a file that could not be read or inserted, or a
  // control without a drawing.
  bool InsertBlock(COcxDlg* control);

  // The block name of a file: its name without folder and extension, at most 255 characters.
  static CString BlockNameOf(const CString& path);
};

// Appends the entity to the block record "*Model_Space" of the database and closes it: its id,
// or the null id (the entity still the caller's) when the block table or that record does not
// open or the record refuses it.
QyDbObjectId AppendToModelSpace(QyDbEntity* entity, QyDbDatabase* database);
