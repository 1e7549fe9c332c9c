#pragma once
// The result of a finished TArch conversion, loaded into the document whose drawing waited for
// it: the conversion worker leaves a path file named by the MD5 of the drawing's name, whose
// "filemd5" names the converted drawing, which is attached as an external reference and
// inserted at the origin.
class COcxDoc;

// Nothing when the document names no pending drawing; else the name is used up. A path file
// that is not JSON, whose root is no object or whose "filemd5" is not 32 hexadecimal digits,
// and a converted drawing the reader refuses, load nothing and leave one debugger line; a
// missing or empty file loads nothing and says nothing. The converted drawing is read only
// from the per-user temporary folder, whichever folder the path files are in, as the path
// file's folder may be shared with other users.
void LoadTzConvertedResult(COcxDoc& document);
