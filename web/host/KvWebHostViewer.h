#pragma once
// The viewer's requests, which the host turns into the web back end's operations once
// Rq::DoInternal has started it. What the back end sends in answer reaches the viewer through
// the host's data transfer manager; the status says only whether the request was carried out.
//
//   type  name     parameter                         what the host calls
//   20    open     a drawing name, resolved by the   KvDrawAppDelegate::openFile
//                  settings inside the served folder
//   21    display  -                                 KvDrawAppDelegate::sendDisplay
//   22    add      "x1,y1,x2,y2": a line             Rq::AddToSketch, as one tracked change:
//                                                    the line's draw packets follow
//   23    delete   an entity's id index              Rq::DeleteObject, as one tracked change:
//                                                    one delete packet follows
//   24    select   an entity's id index              Rq::SelectObject: selection packets
//   25    save     a drawing name, or none for the   KvDrawAppDelegate::saveFile
//                  current drawing
//   26    command  "Kv_Undo"                         the sketch's undo command; what it
//                                                    changes is sent again
//
// Each add and delete is a step of the sketch's undo record of its own.
//
// Until an open has succeeded, and again after an open failed, no drawing is open: the requests
// that change or save the sketch (add, delete, save, the undo command) are refused, so that
// nothing drawn before a drawing was opened is saved as a drawing's sketch. The drawing stays
// open across connections, as the back end keeps it.
#include <string>

namespace kvwebhost {

enum KvWebHostViewerType : int {
  kOpen = 20,
  kDisplay = 21,
  kAddLine = 22,
  kDelete = 23,
  kSelect = 24,
  kSave = 25,
  kCommand = 26,
};

// True for the types above.
bool IsViewerType(int type);

// Carries out one request: 0 when done, 3 when the parameter is not what the type takes, no
// drawing is open for a request that needs one, the back end refused or failed, or the command
// is not one the host offers; the reason then says why (an open's reason is the back end's).
int DispatchViewerText(int type, const std::string& parameter, std::string& reason);

}  // namespace kvwebhost
