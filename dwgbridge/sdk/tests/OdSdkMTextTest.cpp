// The kit multi-line text: contents longer than one group travel in chunks that never split a
// character, and the kit lays no text out.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "dwgbridge/sdk/OdDbHostAppServices.h"
#include "dwgbridge/sdk/OdDbMText.h"

namespace {

TEST(OdSdkMText, LongContentsTravelInChunksAndComeBackWhole) {
  ExHostAppServices services;
  OdDbDatabasePtr db = services.createDatabase();
  OdDbBlockTableRecordPtr ms(db->getModelSpaceId().safeOpenObject(true));
  OdDbMTextPtr text = OdDbMText::createObject();
  ms->appendOdDbEntity(text.get());
  std::string contents;
  for (int i = 0; i < 120; ++i) contents += "ab\xE4\xB8\xAD";  // "ab" and a CJK ideograph
  text->setContents(OdString(contents));
  text->setAttachment(5);
  text->setLineSpacingFactor(1.25);
  OdMemoryStreamPtr out = OdMemoryStream::createNew();
  db->writeFile(out.get(), OdDb::kDxf, 31);
  const std::string dxf(out->data().begin(), out->data().end());
  // Each chunk of the text's groups is at most 250 bytes and starts on a character.
  std::istringstream lines(dxf.substr(dxf.find("AcDbMText")));
  std::string code, value;
  std::getline(lines, value);  // the marker itself
  int chunks = 0;
  while (std::getline(lines, code) && std::getline(lines, value) && code != "0") {
    if (code != "3") continue;
    ++chunks;
    EXPECT_LE(value.size(), 250u);
    EXPECT_NE(static_cast<unsigned char>(value[0]) & 0xC0, 0x80u);
  }
  EXPECT_EQ(chunks, 2);
  OdMemoryStreamPtr in = OdMemoryStream::createNew();
  in->putBytes(dxf.data(), dxf.size());
  in->seek(0);
  OdDbDatabasePtr again = services.readFile(in.get());
  OdDbBlockTableRecordPtr space(again->getModelSpaceId().safeOpenObject());
  OdDbMTextPtr read;
  for (OdDbObjectIteratorPtr it = space->newIterator(); !it->done(); it->step())
    if (OdDbMText* m = OdDbMText::cast(it->entity().get())) read = OdDbMTextPtr(m);
  ASSERT_TRUE(read);
  EXPECT_EQ(read->contents().utf8(), contents);
  EXPECT_EQ(read->attachment(), 5);
  EXPECT_DOUBLE_EQ(read->lineSpacingFactor(), 1.25);
  try {
    read->explodeFragments([](OdDbMTextFragment*, void*) { return 1; }, nullptr);
    ADD_FAILURE() << "the kit laid a text out";
  } catch (const OdError& e) {
    EXPECT_EQ(e.code(), eNotImplemented);
  }
}

}  // namespace
