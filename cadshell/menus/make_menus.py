#!/usr/bin/python3
"""Writes the program's menu files: the four menu bar files and the three context menu files of
the drawing window. The files are GBK, as the drawing control's files are, and every row is a
list text. Run it from anywhere after changing a menu; the files land beside this script.

Menu bar rows: caption, command, bitmap, module, tip, number, fixed id name.
Context menu rows: caption, command, bitmap, source, tip, number, kind, "Y".
"""
import os

HEADER = ("KvDrawMenuBarFile", "", "", "top", "主菜单", "Y")

FILE_OPEN = [
    ("新建", "Kv_New", "", "", "新建图纸", "", "ID_NEW_BUTTOM"),
    ("打开...", "Kv_OpenKvg", "", "", "打开图纸", "", "ID_OPEN_BUTTOM"),
    ("打开DWG...", "OpenDwg", "", "", "打开DWG图纸", "", "ID_OPENDWG_BUTTOM"),
    ("打开PDF...", "KvC_OpenPdf", "", "", "打开PDF文件", "", ""),
]
FILE_SAVE = [
    ("保存", "Qy_SaveFile", "", "", "保存图纸", "", "ID_FILE_SAVE"),
    ("另存为...", "Kv_SaveAsKvg", "", "", "另存图纸", "", "ID_FILE_SAVE_AS"),
    ("另存为DWG...", "SaveAsDwg", "", "", "另存为DWG图纸", "", "ID_FILE_SAVEDWG_AS"),
    ("输出当前布局为DWG...", "KvC_ExportLayoutToDWG", "", "", "输出当前布局", "", ""),
]
FILE_OUTPUT = [
    ("输出PDF...", "ExportPdf", "", "", "输出PDF文件", "", ""),
    ("输出图片...", "_ExportJpg", "", "", "输出图片", "", ""),
    ("打印...", "PLOT", "", "", "打印图纸", "", ""),
]
RECENT = ("POPMENUS", "最近的文件",
          [("最近的文件", "Qy_Empty", "", "", "", "", "ID_FILE_MRU_FILE1")])
EXIT = ("退出", "Qy_Empty", "", "", "退出程序", "", "ID_APP_EXIT")

VIEW = ("POPMENUS", "视图", [
    ("实时缩放", "Zoom", "", "", "实时缩放", "", ""),
    ("窗口缩放", "WindowZoom", "", "", "窗口缩放", "", ""),
    ("全图", "ZoomE", "", "", "显示全图", "", ""),
    ("上一视图", "ZoomP", "", "", "上一视图", "", ""),
    ("平移", "P", "", "", "平移", "", ""),
    ("重生成", "Re", "", "", "重生成", "", ""),
    "SEPARATOR",
    ("标尺", "KvC_ShowRuler", "", "", "显示或隐藏标尺", "", ""),
    ("比例尺", "KvC_ShowScaleBar", "", "", "显示或隐藏比例尺", "", ""),
    ("线宽", "_ShowLineWeight", "", "", "显示或隐藏线宽", "", ""),
    ("全屏", "KvFullScreen", "", "", "全屏显示", "", ""),
])
WINDOW = ("POPMENUS", "窗口", [
    ("层叠", "Qy_Empty", "", "", "", "", "ID_WINDOW_CASCADE"),
    ("水平平铺", "Qy_Empty", "", "", "", "", "ID_WINDOW_TILE_HORZ"),
    ("垂直平铺", "Qy_Empty", "", "", "", "", "ID_WINDOW_TILE_VERT"),
    ("排列图标", "Qy_Empty", "", "", "", "", "ID_WINDOW_ARRANGE"),
    "SEPARATOR",
    ("关闭", "Qy_Empty", "", "", "关闭当前图纸", "", "ID_WINDOW_CLOSE"),
    ("关闭全部", "Qy_Empty", "", "", "关闭全部图纸", "", "ID_WINDOW_CLOSE_ALL"),
])
HELP = ("POPMENUS", "帮助", [
    ("检查更新...", "Kv_ShowUpdataDialog", "", "", "检查新版本", "", ""),
    ("关于...", "Kv_About", "", "", "关于本程序", "", ""),
])
TOOLS_COMMON = [
    ("图层管理...", "KvLayerManager", "", "", "图层管理", "", ""),
    ("放大镜", "MagnifyingGlass", "", "", "放大镜", "", ""),
    ("高级工具", "Kv_VIPTool", "", "", "显示或隐藏高级工具", "", ""),
]


def file_menu(with_save):
    rows = list(FILE_OPEN)
    if with_save:
        rows += ["SEPARATOR"] + FILE_SAVE + ["SEPARATOR"] + FILE_OUTPUT
    return ("POPMENUS", "文件", rows + ["SEPARATOR", RECENT, "SEPARATOR", EXIT])


NO_DOCUMENT = [file_menu(False), HELP]
BROWSE = [
    file_menu(True),
    VIEW,
    ("POPMENUS", "工具", [("编辑模式", "KvC_SwitchEditMode", "", "", "切换到编辑模式", "", "")]
     + ["SEPARATOR"] + TOOLS_COMMON),
    WINDOW,
    HELP,
]
EDIT = [
    file_menu(True),
    ("POPMENUS", "编辑", [
        ("放弃", "U", "", "", "放弃上一步", "", "ID_UNDO_BUTTOM"),
        ("重做", "Redo", "", "", "重做", "", "ID_REDO_BUTTOM"),
        "SEPARATOR",
        ("剪切", "Kv_CutClip", "", "", "剪切到剪贴板", "", ""),
        ("复制", "Kv_CopyClip", "", "", "复制到剪贴板", "", ""),
        ("带基点复制", "Kv_CopyBaseClip", "", "", "带基点复制到剪贴板", "", ""),
        ("粘贴", "Kv_PasteClip", "", "", "从剪贴板粘贴", "", ""),
        ("粘贴到原坐标", "Pasteori", "", "", "粘贴到原坐标", "", ""),
        "SEPARATOR",
        ("删除", "_Erase", "", "", "删除对象", "", ""),
        ("特性", "Kv_Properties", "", "", "对象特性", "", ""),
    ]),
    VIEW,
    ("POPMENUS", "绘图", [
        ("直线", "_Line", "", "", "绘制直线", "", ""),
        ("矩形", "_DrawRect", "", "", "绘制矩形", "", ""),
        ("圆弧", "_DrawArc", "", "", "绘制圆弧", "", ""),
        ("圆", "_DrawCircle", "", "", "绘制圆", "", ""),
        ("样条曲线", "_DrawSpline", "", "", "绘制样条曲线", "", ""),
        ("椭圆", "_DrawEllipse", "", "", "绘制椭圆", "", ""),
        ("椭圆弧", "_DrawEllipseArc", "", "", "绘制椭圆弧", "", ""),
        ("点", "_DrawPoint", "", "", "绘制点", "", ""),
        "SEPARATOR",
        ("文字", "_DrawText", "", "", "书写文字", "", ""),
        ("插入块...", "_InsertBlock", "", "", "插入块", "", ""),
        ("插入图片...", "_InsertImage", "", "", "插入图片", "", ""),
    ]),
    ("POPMENUS", "修改", [
        ("移动", "_Move", "", "", "移动对象", "", ""),
        ("复制", "_Copy", "", "", "复制对象", "", ""),
        ("旋转", "_Rotation", "", "", "旋转对象", "", ""),
        ("缩放", "_Scale", "", "", "缩放对象", "", ""),
        ("偏移", "_Offset", "", "", "偏移对象", "", ""),
        ("镜像", "_Mirror", "", "", "镜像对象", "", ""),
    ]),
    ("POPMENUS", "标注", [
        ("对齐标注", "_DrawAlignedDimension", "", "", "对齐标注", "", ""),
        ("线性标注", "_DrawRotatedDimension", "", "", "线性标注", "", ""),
        ("半径标注", "_DrawRadialDimension", "", "", "半径标注", "", ""),
        ("直径标注", "_DrawDiametricDimension", "", "", "直径标注", "", ""),
        ("角度标注", "_Draw2LineAngularDimension", "", "", "角度标注", "", ""),
        ("倾斜标注", "_ObliqueDimension", "", "", "倾斜标注", "", ""),
    ]),
    ("POPMENUS", "工具", [("浏览模式", "KvC_SwitchEditMode", "", "", "切换到浏览模式", "", "")]
     + ["SEPARATOR"] + TOOLS_COMMON),
    WINDOW,
    HELP,
]
BROWSER_PANE = [file_menu(False), WINDOW, HELP]

# The context menus of the drawing window, in the drawing control's pop-up format.
POPUP_EMPTY = [("POPMENUS", "右键菜单", [
    ("实时缩放", "Zoom"), ("窗口缩放", "WindowZoom"), ("全图", "ZoomE"), ("平移", "P"),
    ("重生成", "Re"), "SEPARATOR",
    ("粘贴", "Kv_PasteClip"), ("粘贴到原坐标", "Pasteori"), "SEPARATOR",
    ("图层管理...", "KvLayerManager"),
])]
POPUP_ENTITY = [("POPMENUS", "对象菜单", [
    ("删除", "_Erase"), ("移动", "_Move"), ("复制", "_Copy"), ("旋转", "_Rotation"),
    ("缩放", "_Scale"), ("偏移", "_Offset"), ("镜像", "_Mirror"), "SEPARATOR",
    ("剪切", "Kv_CutClip"), ("复制到剪贴板", "Kv_CopyClip"), ("带基点复制", "Kv_CopyBaseClip"),
    "SEPARATOR", ("特性", "Kv_Properties"),
])]
POPUP_COMMAND = [("POPMENUS", "命令菜单", [
    ("实时缩放", "Zoom"), ("窗口缩放", "WindowZoom"), ("全图", "ZoomE"), ("平移", "P"),
])]


def quote(text):
    return '"' + text.replace('"', '') + '"'


def row(columns):
    # Trailing empty columns are left off.
    columns = list(columns)
    while columns and columns[-1] == "":
        columns.pop()
    return ",".join(quote(c) for c in columns)


def lines_of(block):
    if block == "SEPARATOR":
        return ['"SEPARATOR"']
    if block[0] == "POPMENUS":
        out = [row(("POPMENUS", block[1]))]
        for item in block[2]:
            out += lines_of(item)
        return out + ['"POPMENUE"']
    return [row(block)]


def write(name, blocks, title="主菜单"):
    lines = [row(HEADER[:4] + (title,) + HEADER[5:])]
    for block in blocks:
        lines += lines_of(block)
    path = os.path.join(os.path.dirname(os.path.abspath(__file__)), name)
    with open(path, "wb") as out:
        out.write(("\r\n".join(lines) + "\r\n").encode("gbk"))


write("kvcad_cloud.mnu", NO_DOCUMENT)
write("kvcadc_cloud.mnu", BROWSE)
write("kvcadc_cloud_edit.mnu", EDIT)
write("kvcloud.mnu", BROWSER_PANE)
write("kvpopmenu.mnu", POPUP_EMPTY, "")
write("kvpopmenuent.mnu", POPUP_ENTITY, "")
write("kvpopmenucommand.mnu", POPUP_COMMAND, "")
