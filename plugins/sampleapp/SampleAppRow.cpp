#include "plugins/sampleapp/SampleAppRow.h"

#include "plugins/sampleapp/KvAxisGrid.h"
#include "plugins/sampleapp/KvCurveToArc.h"
#include "plugins/sampleapp/KvDragInsert.h"
#include "plugins/sampleapp/KvDrawingCleanup.h"
#include "plugins/sampleapp/KvEntitiesToBlock.h"
#include "plugins/sampleapp/KvExcelExport.h"
#include "plugins/sampleapp/KvFlagBlocks.h"
#include "plugins/sampleapp/KvFrameCut.h"
#include "plugins/sampleapp/KvFrameInfo.h"
#include "plugins/sampleapp/KvFrameSearch.h"
#include "plugins/sampleapp/KvLayerFrames.h"
#include "plugins/sampleapp/KvLayoutExport.h"
#include "plugins/sampleapp/KvMatrixCode.h"
#include "plugins/sampleapp/KvRegionNumbering.h"
#include "plugins/sampleapp/KvRegionOutline.h"
#include "plugins/sampleapp/KvRegionQueries.h"
#include "plugins/sampleapp/KvRegionStyling.h"
#include "plugins/sampleapp/KvRotatePaper.h"
#include "plugins/sampleapp/KvSchematicStatus.h"
#include "plugins/sampleapp/KvScreenMarkers.h"
#include "plugins/sampleapp/KvSignatures.h"
#include "plugins/sampleapp/KvTableFunctions.h"
#include "plugins/sampleapp/KvTestRect.h"
#include "plugins/sampleapp/KvTitleBlocks.h"
#include "plugins/sampleapp/KvViewportPick.h"
#include "plugins/sampleapp/KvWindowText.h"
#include "plugins/sampleapp/SampleAppCut.h"

// The line-texts, double lines and same-type searches.
#include "plugins/sampleapp/KvDoubleLineFunction.h"
#include "plugins/sampleapp/KvLineTextFunctions.h"
#include "plugins/sampleapp/KvSameTypeBlockSearch.h"
#include "plugins/sampleapp/KvSameTypeLineSearch.h"

namespace sampleapp {

const TCHAR* const kFunctionGroup = _T("Samplesampleapp");
const TCHAR* const kCommandGroup = _T("sampleapp");

const std::vector<SampleAppRow>& SampleAppRows() {
  // The names are case-sensitive and kept exactly as callers spell them.
  static const std::vector<SampleAppRow> rows = {
      {_T("PigGetPath"), SampleAppRow::kFunction, nullptr, nullptr},
      {_T("PigModiyfPathColor"), SampleAppRow::kFunction, nullptr, nullptr},
      {_T("PigWritePath"), SampleAppRow::kFunction, nullptr, nullptr},
      {_T("PigReadPath"), SampleAppRow::kFunction, nullptr, nullptr},
      {_T("DQVSetSwitchStatus"), SampleAppRow::kFunction, SetSwitchStatusFunction, nullptr},
      {_T("DQVWriteTextAtArrow"), SampleAppRow::kFunction, WriteTextAtArrowFunction, nullptr},
      {_T("DQVSetRectStatus"), SampleAppRow::kFunction, SetRectStatusFunction, nullptr},
      {_T("MyTest"), SampleAppRow::kFunction, FreehandCloudFunction, nullptr},
      {_T("SearchTable"), SampleAppRow::kFunction, SearchTableFunction, nullptr},
      {_T("SearchTable2"), SampleAppRow::kFunction, SearchTable2Function, nullptr},
      {_T("CreateNumber"), SampleAppRow::kFunction, CreateNumberFunction, nullptr},
      {_T("ModifyColor"), SampleAppRow::kFunction, ModifyColorFunction, nullptr},
      {_T("GetNumber"), SampleAppRow::kFunction, GetNumberFunction, nullptr},
      {_T("DimNumber"), SampleAppRow::kFunction, DimNumberFunction, nullptr},
      {_T("GetCoordInfo"), SampleAppRow::kFunction, GetCoordInfoFunction, nullptr},
      {_T("BModifyColor"), SampleAppRow::kFunction, BModifyColorFunction, nullptr},
      {_T("BDimNumber"), SampleAppRow::kFunction, BDimNumberFunction, nullptr},
      {_T("InsertFlag"), SampleAppRow::kFunction, InsertFlagFunction, nullptr},
      {_T("GetFlagBh"), SampleAppRow::kFunction, GetFlagBhFunction, nullptr},
      {_T("GetNumber2"), SampleAppRow::kFunction, GetNumber2Function, nullptr},
      {_T("ModifyRectColor"), SampleAppRow::kFunction, ModifyRectColorFunction, nullptr},
      {_T("AAAA"), SampleAppRow::kFunction, FlashRegionFunction, nullptr},
      {_T("BBBB"), SampleAppRow::kFunction, ZoomRegionFunction, nullptr},
      {_T("sampleapp_GetTable"), SampleAppRow::kFunction, GetTableFunction, nullptr},
      {_T("sampleapp_AddFlag"), SampleAppRow::kFunction, AddFlagFunction, nullptr},
      {_T("sampleapp_ShowFlag"), SampleAppRow::kFunction, ShowFlagFunction, nullptr},
      {_T("sampleapp_DynInsertBlockRef"), SampleAppRow::kFunction, DynInsertBlockRefFunction,
       nullptr},
      {_T("sampleapp_SearchTheSameTypeBlocks"), SampleAppRow::kFunction,
       SearchTheSameTypeBlocksFunction, nullptr},
      {_T("sampleapp_SearchTheSameTypeLines"), SampleAppRow::kFunction,
       SearchTheSameTypeLinesFunction, nullptr},
      {_T("sampleapp_DrawLineText"), SampleAppRow::kFunction, DrawLineTextFunction, nullptr},
      {_T("sampleapp_GetLineTextLen"), SampleAppRow::kFunction, GetLineTextLenFunction, nullptr},
      {_T("sampleapp_ExtendLineToBlock"), SampleAppRow::kFunction, ExtendLineToBlockFunction,
       nullptr},
      {_T("sampleapp_ModifyLineTextColor"), SampleAppRow::kFunction, ModifyLineTextColorFunction,
       nullptr},
      {_T("sampleapp_ModifyLineWidth2"), SampleAppRow::kFunction, ModifyLineWidth2Function,
       nullptr},
      {_T("sampleapp_ShortestPath"), SampleAppRow::kFunction, nullptr, nullptr},
      {_T("sampleapp_DrawFixRect"), SampleAppRow::kFunction, DrawFixRectFunction, nullptr},
      {_T("sampleapp_CutDwg"), SampleAppRow::kFunction, &CutDwg, nullptr},
      {_T("sampleapp_GetImageMarkPosition"), SampleAppRow::kFunction, GetImageMarkPositionFunction,
       nullptr},
      {_T("sampleapp_SetLineTextSuffix"), SampleAppRow::kFunction, SetLineTextSuffixFunction,
       nullptr},
      {_T("sampleapp_SetAllLineTextScale"), SampleAppRow::kFunction, SetAllLineTextScaleFunction,
       nullptr},
      {_T("sampleapp_ModifyLineTextHeight"), SampleAppRow::kFunction, ModifyLineTextHeightFunction,
       nullptr},
      {_T("sampleapp_DisableExitProcess"), SampleAppRow::kFunction, DisableExitProcessFunction,
       nullptr},
      {_T("sampleapp_GetString"), SampleAppRow::kFunction, GetStringFunction, nullptr},
      {_T("sampleapp_QM"), SampleAppRow::kFunction, PlaceSignatureFunction, nullptr},
      {_T("sampleapp_EraseQM"), SampleAppRow::kFunction, EraseSignatureFunction, nullptr},
      {_T("sampleapp_IsHaveQM"), SampleAppRow::kFunction, HasSignatureFunction, nullptr},
      {_T("sampleapp_Tavik"), SampleAppRow::kFunction, TavikFunction, nullptr},
      {_T("sampleapp_GetInfo"), SampleAppRow::kFunction, GetInfoFunction, nullptr},
      {_T("sampleapp_GetCoord"), SampleAppRow::kFunction, GetCoordFunction, nullptr},
      {_T("sampleapp_GetExcel"), SampleAppRow::kFunction, GetExcelFunction, nullptr},
      {_T("WdrpFun_SearchPictureFrame"), SampleAppRow::kFunction, SearchFrameBySizeFunction,
       nullptr},
      {_T("WdrpFun_CutDWG"), SampleAppRow::kFunction, &WdrpCutDwg, nullptr},
      {_T("WdrpFun_InsertBarCode"), SampleAppRow::kFunction, InsertBarCodeFunction, nullptr},
      {_T("WdrpFun_IsHaveBarCode"), SampleAppRow::kFunction, IsHaveBarCodeFunction, nullptr},
      {_T("WdrpFun_GetBarCode"), SampleAppRow::kFunction, GetBarCodeFunction, nullptr},
      {_T("WdrpFun_SearchText"), SampleAppRow::kFunction, SearchTextFunction, nullptr},
      {_T("WdrpFun_SearchExcel"), SampleAppRow::kFunction, SearchExcelFunction, nullptr},
      {_T("WdrpFun_SearchAllExcel"), SampleAppRow::kFunction, SearchAllExcelFunction, nullptr},
      {_T("WdrpFun_SearchTable"), SampleAppRow::kFunction, WdrpSearchTableFunction, nullptr},
      {_T("sampleapp_MakeDoubleLine"), SampleAppRow::kFunction, MakeDoubleLineFunction, nullptr},
      {_T("sampleapp_Text2Curve"), SampleAppRow::kFunction, TextToCurveFunction, nullptr},
      {_T("sampleapp_MakeEntitysToBlock"), SampleAppRow::kFunction, MakeEntitiesToBlockFunction,
       nullptr},
      {_T("sampleapp_SelectEntityForVierport"), SampleAppRow::kFunction,
       SelectEntityForViewportFunction, nullptr},
      {_T("sampleapp_ExportLayoutToDWG"), SampleAppRow::kFunction, ExportLayoutFunction, nullptr},
      {_T("sampleapp_FindTextAndHighlight"), SampleAppRow::kFunction, FindTextAndHighlightFunction,
       nullptr},
      {_T("sampleapp_InsertTk"), SampleAppRow::kFunction, InsertTkFunction, nullptr},
      {_T("sampleapp_DynInsert"), SampleAppRow::kFunction, DynInsertFunction, nullptr},
      {_T("sampleapp_Axis_1A"), SampleAppRow::kFunction, Axis1AFunction, nullptr},
      {_T("sampleapp_Axis_Pos"), SampleAppRow::kFunction, AxisPosFunction, nullptr},
      {_T("sampleapp_FindRegion"), SampleAppRow::kFunction, FindRegionFunction, nullptr},
      {_T("sampleapp_ImpQmCommand"), SampleAppRow::kCommand, nullptr, ImportSignatureCommand},
      {_T("sampleapp_TestSearchPath"), SampleAppRow::kCommand, nullptr, nullptr},
      {_T("sampleapp_TestRect"), SampleAppRow::kCommand, nullptr, TestRectCommand},
      {_T("sampleapp_DrawRect"), SampleAppRow::kFunction, DrawRectFunction, nullptr},
      {_T("sampleapp_Test"), SampleAppRow::kFunction, ShowUserKeyFunction, nullptr},
      {_T("sampleapp_FindAixs"), SampleAppRow::kFunction, FindAixsFunction, nullptr},
      {_T("sampleapp_RotatePaper"), SampleAppRow::kFunction, RotatePaperFunction, nullptr},
      {_T("sampleapp_DeleteUselessLayer"), SampleAppRow::kFunction, DeleteUselessLayerFunction,
       nullptr},
      {_T("sampleapp_SearchPictureFrame"), SampleAppRow::kFunction, SearchPictureFrameFunction,
       nullptr},
      {_T("sampleapp_deleteUselessBlockRecord"), SampleAppRow::kFunction,
       DeleteUselessBlockRecordFunction, nullptr},
      {_T("sampleapp_GetAllFrame"), SampleAppRow::kFunction, GetAllFrameFunction, nullptr},
      {_T("sampleapp_FrameCut"), SampleAppRow::kFunction, FrameCutFunction, nullptr},
      {_T("sampleapp_isUselessLayer"), SampleAppRow::kFunction, IsUselessLayerFunction, nullptr},
      {_T("sampleapp_CurveToArc"), SampleAppRow::kFunction, CurveToArcFunction, nullptr},
  };
  return rows;
}

}  // namespace sampleapp
