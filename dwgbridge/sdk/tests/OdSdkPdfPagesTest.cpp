// The page count of PDF files from their page trees: files assembled here, checked against
// poppler's pdfinfo where it is installed, and damaged or hostile trees that give no count.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "dwgbridge/sdk/OdPdfPages.h"
#include "platform/testing/TempFolder.h"

namespace {

// A PDF of the object bodies (object i + 1 is bodies[i]) with a cross-reference table and a
// trailer whose root is object 1; `tail` is appended as it stands.
std::string Pdf(const std::vector<std::string>& bodies, const std::string& tail = "") {
  std::string pdf = "%PDF-1.4\n";
  std::vector<std::size_t> offsets;
  for (std::size_t i = 0; i < bodies.size(); ++i) {
    offsets.push_back(pdf.size());
    pdf += std::to_string(i + 1) + " 0 obj\n" + bodies[i] + "\nendobj\n";
  }
  const std::size_t xref = pdf.size();
  pdf += "xref\n0 " + std::to_string(bodies.size() + 1) + "\n0000000000 65535 f \n";
  for (std::size_t offset : offsets) {
    char line[32];
    std::snprintf(line, sizeof line, "%010zu 00000 n \n", offset);
    pdf += line;
  }
  pdf += "trailer\n<< /Size " + std::to_string(bodies.size() + 1) + " /Root 1 0 R >>\nstartxref\n" +
         std::to_string(xref) + "\n%%EOF\n";
  return pdf + tail;
}

const char kPage[] = "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 100] >>";

int Count(const std::string& bytes) {
  OdMemoryStreamPtr stream = OdMemoryStream::createNew();
  stream->putBytes(bytes.data(), bytes.size());
  int pages = -1;
  if (!odPdfPageCount(stream.get(), pages)) {
    EXPECT_EQ(pages, 0);
    return -1;
  }
  return pages;
}

// pdfinfo's "Pages:" line; -1 without pdfinfo.
int PdfInfoPages(const std::string& path) {
  if (std::system("command -v pdfinfo >/dev/null 2>&1") != 0) return -1;
  const std::string command = "pdfinfo '" + path + "' 2>/dev/null";
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return -1;
  char line[512];
  int pages = -1;
  while (std::fgets(line, sizeof line, pipe) != nullptr)
    if (std::sscanf(line, "Pages: %d", &pages) == 1) break;
  pclose(pipe);
  return pages;
}

TEST(OdSdkPdfPages, CountsTheLeavesOfThePageTreeAsPdfinfoDoes) {
  struct Case {
    const char* what;
    std::vector<std::string> bodies;
    int pages;
  };
  // Object 1 is the catalog, 2 the root of the tree.
  const Case cases[] = {
      {"one page",
       {"<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R] /Count 1 >>", kPage},
       1},
      {"flat",
       {"<< /Type /Catalog /Pages 2 0 R >>",
        "<< /Type /Pages /Kids [3 0 R 4 0 R 5 0 R] /Count 3 >>", kPage, kPage, kPage},
       3},
      {"nested",
       {"<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R 4 0 R] /Count 5 >>",
        "<< /Type /Pages /Parent 2 0 R /Kids [5 0 R 6 0 R] /Count 2 >>",
        "<< /Type /Pages /Parent 2 0 R /Kids [7 0 R 8 0 R 9 0 R] /Count 3 >>", kPage, kPage, kPage,
        kPage, kPage},
       5},
  };
  kvtest::TempFolder folder("kvpdfpages");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string pdf = Pdf(c.bodies);
    EXPECT_EQ(Count(pdf), c.pages);
    const int info = PdfInfoPages(folder.Write("case.pdf", pdf));
    if (info >= 0) {
      EXPECT_EQ(info, c.pages);
    }
  }
}

TEST(OdSdkPdfPages, AnIncrementalUpdateCountsItsNewTree) {
  // The update redefines the tree with a second page; the last definition is the one read.
  const std::string base = Pdf(
      {"<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R] /Count 1 >>", kPage});
  const std::string update = base + "2 0 obj\n<< /Type /Pages /Kids [3 0 R 4 0 R] /Count 2 >>\n" +
                             "endobj\n4 0 obj\n" + kPage + "\nendobj\ntrailer\n<< /Root 1 0 R >>\n";
  EXPECT_EQ(Count(update), 2);
}

TEST(OdSdkPdfPages, DamagedOrHostileTreesGiveNoCount) {
  const std::string catalog = "<< /Type /Catalog /Pages 2 0 R >>";
  std::string deep;
  {
    // A chain of 300 single-kid nodes.
    std::vector<std::string> bodies{catalog};
    for (int i = 2; i < 302; ++i)
      bodies.push_back("<< /Type /Pages /Kids [" + std::to_string(i + 1) + " 0 R] /Count 1 >>");
    bodies.push_back(kPage);
    deep = Pdf(bodies);
  }
  struct Case {
    const char* what;
    std::string bytes;
  };
  const Case cases[] = {
      {"not a pdf", "GIF89a not a document at all"},
      {"empty", ""},
      {"no trailer root", "%PDF-1.4\n1 0 obj\n<< /Type /Catalog /Pages 2 0 R >>\nendobj\n"},
      {"missing kid", Pdf({catalog, "<< /Type /Pages /Kids [3 0 R 7 0 R] /Count 2 >>", kPage})},
      {"kid loops to the root",
       Pdf({catalog, "<< /Type /Pages /Kids [3 0 R 2 0 R] /Count 2 >>", kPage})},
      {"unterminated kids", Pdf({catalog, "<< /Type /Pages /Kids [3 0 R", kPage})},
      {"unterminated dictionary", Pdf({catalog, "<< /Type /Pages /Kids [3 0 R] ", kPage})},
      {"kids not a list", Pdf({catalog, "<< /Type /Pages /Kids 3 0 R /Count 1 >>", kPage})},
      {"too deep", deep},
      {"truncated",
       Pdf({catalog, "<< /Type /Pages /Kids [3 0 R] /Count 1 >>", kPage}).substr(0, 60)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(Count(c.bytes), -1);
  }
}

}  // namespace
