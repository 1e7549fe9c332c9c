#pragma once
// The plain lines of a multi-line text's contents, as the PDF export prints them: paragraph
// and column breaks end a line, the format codes (fonts, heights, colours, widths, alignment,
// tracking, underlines and the braces that group them) are dropped, escaped characters and
// unicode codes become their characters, a stack prints as its two parts about a slash, and
// the %% codes of diameter, degree and plus-minus become their signs. No line is wrapped: the
// export lays out no text beyond the breaks the contents hold.
#include <string>
#include <vector>

namespace OdPdfMText {
// The contents are UTF-8; so are the lines. A contents of no text gives one empty line.
std::vector<std::string> lines(const std::string& contents);
}  // namespace OdPdfMText
