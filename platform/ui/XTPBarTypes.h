#pragma once
// The tool bar kit's shared values: where a bar sits, the kinds of its controls, how a button
// shows itself, the bars' options, and the sizes the kit lays its bars and panes out with (the
// presenter's plain look draws with the same sizes).
#include "platform/win/WinTypes.h"

enum XTPBarPosition {
  xtpBarTop = 0,
  xtpBarBottom = 1,
  xtpBarLeft = 2,
  xtpBarRight = 3,
  xtpBarFloating = 4,
  xtpBarPopup = 5,
  xtpBarNone = 6,
};

enum XTPControlType {
  xtpControlButton = 1,
  xtpControlPopup = 2,
  xtpControlCustom = 3,
  xtpControlLabel = 4,
};

enum XTPButtonStyle {
  xtpButtonAutomatic = 0,
  xtpButtonCaption = 1,
  xtpButtonIcon = 2,
  xtpButtonIconAndCaption = 3,
};

// Where a bar may dock and whether it floats (EnableDocking).
constexpr DWORD xtpFlagAlignTop = 0x0001;
constexpr DWORD xtpFlagAlignBottom = 0x0002;
constexpr DWORD xtpFlagAlignLeft = 0x0004;
constexpr DWORD xtpFlagAlignRight = 0x0008;
constexpr DWORD xtpFlagAlignAny = 0x000F;
constexpr DWORD xtpFlagFloating = 0x0010;
constexpr DWORD xtpFlagStretched = 0x0040;

// Control flags: a manually updated control is not asked for its state.
constexpr DWORD xtpFlagManualUpdate = 0x0001;

// The image states of an icon.
enum XTPImageState {
  xtpImageNormal = 0,
  xtpImageDisabled = 1,
  xtpImageHot = 2,
  xtpImageChecked = 3,
};

// Status pane styles.
constexpr UINT SBPS_NORMAL = 0x0000;
constexpr UINT SBPS_NOBORDERS = 0x0100;
constexpr UINT SBPS_POPOUT = 0x0200;
constexpr UINT SBPS_DISABLED = 0x0400;
constexpr UINT SBPS_STRETCH = 0x0800;

// The standard status bar id.
constexpr UINT AFX_IDW_STATUS_BAR = 59393;

// Sent by a bar to its owner for each control it refreshes (on WM_IDLEUPDATECMDUI): wParam the
// control's id, lParam the CCmdUI* to answer through. An owner that knows the id answers
// nonzero; the control then keeps what the owner set, else it stays as it was.
constexpr UINT WM_KIT_UPDATECOMMANDUI = 0x0370;

// Sizes of the kit's layout, in pixels.
namespace XTPBarMetrics {
constexpr int kIconSize = 16;
constexpr int kButtonHeight = 22;
// An icon-only button: the icon with 4 pixels on each side.
constexpr int kIconButtonWidth = kIconSize + 8;
// Space a caption takes beside its text's width.
constexpr int kCaptionPadding = 12;
// Between the icon and the caption of an icon-and-caption button.
constexpr int kIconCaptionGap = 4;
// The begin-group mark: a gap with a line before the control.
constexpr int kSeparatorWidth = 8;
// A bar's border on each side.
constexpr int kBarBorder = 2;
// A docked row of horizontal bars: the button height and the borders.
constexpr int kRowHeight = kButtonHeight + 2 * kBarBorder;
// The status bar's height and the space a pane takes beside its text.
constexpr int kStatusBarHeight = 22;
constexpr int kPanePadding = 10;
// A docking pane's caption strip.
constexpr int kPaneCaptionHeight = 20;
// The average advance of a character of a caption, for widths computed without a device.
constexpr int kCharWidth = 7;
// No caption, control or pane is wider than this, and no bar longer than kMaxBarLength, however
// long the texts a definition file brings: what lies beyond is off every screen, and the sums
// of a layout stay far from overflowing.
constexpr int kMaxItemWidth = 32767;
constexpr int kMaxBarLength = 1 << 24;
}  // namespace XTPBarMetrics

#include "platform/win/CString.h"

// The width the kit gives a caption: kCharWidth a character, twice that for the wide (CJK)
// characters, so that a layout never depends on the fonts installed; at most kMaxItemWidth.
int XTPTextWidth(const CString& text);

// The sides a docking pane docks to.
enum XTPDockingPaneDirection {
  xtpPaneDockLeft = 0,
  xtpPaneDockRight = 1,
  xtpPaneDockTop = 2,
  xtpPaneDockBottom = 3,
};

// Sent to the site of the docking panes, lParam the CXTPDockingPane*: XTP_DPN_SHOWWINDOW when a
// pane is shown (a site attaches the pane's window then, when it has none yet), and
// XTP_DPN_CLOSEPANE when a person closes a pane with its caption's close button (the pane is
// hidden already; the site lays its windows out again). The number is the one the desktop
// program's frame handles.
constexpr UINT XTPWM_DOCKINGPANE_NOTIFY = 10925;
constexpr WPARAM XTP_DPN_SHOWWINDOW = 1;
constexpr WPARAM XTP_DPN_CLOSEPANE = 3;

// Sent by the MDI tab client to its frame for a mouse press on the tab strip: wParam the mouse
// message, lParam the point in the tab client's coordinates (MAKELPARAM). A frame that answers
// non-zero has handled it; otherwise a left press on a tab activates its child.
constexpr UINT XTPWM_TABCLIENT_MOUSE = 10344;
