/*
 * Checks the text messages in both directions: parsing of what arrives as a type number, a comma
 * and parameters, and framing of what is sent as a database index, a type and a payload. Sending
 * goes through the data transfer manager, which one test replaces with a manager that records the
 * texts. That manager is a singleton made by a registered factory, so the test clears it before
 * and after use. The display range text is also parsed by Python, to prove that it stays valid
 * JSON whatever the layout names and the locale.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <list>
#include <string>
#include <vector>

#include "web/webscene/KvWebDataTransferManager.h"
#include "web/webscene/RqWebSocketMessage.h"
#include "web/webscene/RqWebSocketSend.h"
#include "web/webscene/tests/PythonRun.h"

namespace {

TEST(RqWebSocketMessageTest, ParsesTypeParameterAndPieces) {
  struct Case {
    std::string text;
    // When set, everything after the first comma is the parameter and no pieces are kept.
    // Otherwise the text is cut at its first two commas and the rest stays whole: "7,a,b,c" gives
    // "7", "a" and "b,c".
    bool whole;
    int type;
    std::string param;
    std::vector<KvStringA> pieces;
  };
  // A text without a comma has no type, which reads as -1. The number is taken from the leading
  // digits, so "12ab" is 12 and nothing before the comma is 0. A zero byte ends the text, which is
  // why those cases pass an explicit length. The lowest int is written as a subtraction because
  // 2147483648 alone does not fit an int.
  const std::vector<Case> cases = {
      {"5", true, -1, "", {}},
      {"5", false, -1, "", {}},
      {"7,a,b,c", true, 7, "a,b,c", {}},
      {"7,a,b,c", false, 7, "a", {"7", "a", "b,c"}},
      {"7,a", false, 7, "a", {"7", "a"}},
      {"7,", false, 7, "", {"7", ""}},
      {",x", false, 0, "x", {"", "x"}},
      {"12ab,x", true, 12, "x", {}},
      {" 42xyz,p", true, 42, "p", {}},
      {"-3,,", false, -3, "", {"-3", "", ""}},
      {std::string("9\0,a", 4), false, -1, "", {}},
      {std::string("9,a\0b,c", 7), false, 9, "a", {"9", "a"}},
      // A number past the type's range is no type (it would wrap to 21, the display request),
      // and the text is then read as one without a type.
      {"4294967317,x", true, -1, "", {}},
      {"99999999999999999999,x", false, -1, "", {}},
      {"-2147483649,x", true, -1, "", {}},
      {"2147483647,x", true, 2147483647, "x", {}},
      {"-2147483648,x", false, -2147483647 - 1, "x", {"-2147483648", "x"}},
  };
  for (const Case& c : cases) {
    const RqWebSocketMessage message(c.text, c.whole);
    EXPECT_EQ(message.getType(), c.type) << c.text;
    EXPECT_EQ(message.getParam(), c.param) << c.text;
    EXPECT_EQ(message.getArray(), c.pieces) << c.text;
    // The static call must agree with the constructor, whichever way the text is cut.
    EXPECT_EQ(RqWebSocketMessage::getType(c.text), c.type) << c.text;
    const RqWebSocketMessage copy = message;
    EXPECT_EQ(copy.getArray(), c.pieces) << c.text;
  }
}

class RecordingManager : public KvWebDataTransferManager {
 public:
  // Mutable because the overridden hook is const and still has to record.
  mutable std::vector<std::string> texts;

 private:
  Qycore::ErrorStatus OnSendDataText(const std::string& text) const override {
    texts.push_back(text);
    return Qycore::eOk;
  }
};

TEST(RqWebSocketSendTest, FramesIndexThenTypeAndSendsThroughTheManager) {
  // The frame is the index in at least four digits and the type in eight, sign included: index 3
  // and type 11 give "0003" and "00000011". A fifth digit is not cut off, so 12345 makes the frame
  // one character longer.
  struct Case {
    uint32_t index;
    RqWebSocketSend::Type type;
    std::string payload;
    std::string framed;
  };
  for (const Case& c : {Case{0, RqWebSocketSend::kLayerData, "{}", "000000000013{}"},
                        Case{3, RqWebSocketSend::kDisplayRange, "x", "000300000011x"},
                        Case{12345, RqWebSocketSend::kProgressEnd, "", "1234500000016"},
                        Case{0, RqWebSocketSend::kInvalid, "p", "0000-0000001p"}}) {
    RqWebSocketSend send(c.type, c.payload, false);
    send.setDatabaseIndex(c.index);
    EXPECT_EQ(send.GetJsonString(), c.framed);
  }
  // Conversion takes the whole framed text from the code page to UTF-8.
  RqWebSocketSend chinese(RqWebSocketSend::kProgressStart, "\xcd\xbc", true);
  // The two bytes of one character in the code page become three in UTF-8, while the digits are
  // the same in both.
  EXPECT_EQ(chinese.GetJsonString(), "000000000015\xe5\x9b\xbe");

  // Init keeps the index; a move empties the source's payload.
  RqWebSocketSend send;
  EXPECT_EQ(send.GetJsonString(), "0000-0000001");
  send.setDatabaseIndex(2);
  send.Init(RqWebSocketSend::kProgressStart, "Opening file...", false);
  EXPECT_EQ(send.GetJsonString(), "000200000015Opening file...");
  RqWebSocketSend moved(std::move(send));
  EXPECT_EQ(moved.GetJsonString(), "000200000015Opening file...");
  // The moved-from message keeps its index and type, so it still frames as a valid text with no
  // payload.
  EXPECT_EQ(send.GetJsonString(), "000200000015");

  KvWebDataTransferManager::destroyInstance();
  EXPECT_EQ(moved.Send(), 1);  // no host manager yet
  // Cleared once more so that the next instance comes from the factory registered below; the cast
  // to RecordingManager is valid only for that one.
  KvWebDataTransferManager::destroyInstance();
  KvWebDataTransferManager::init(true, [] { return new RecordingManager(); });
  auto* host = static_cast<RecordingManager*>(KvWebDataTransferManager::getInstance());
  EXPECT_EQ(moved.Send(), Qycore::eOk);
  // The static form takes no index and frames with 0000.
  EXPECT_EQ(RqWebSocketSend::Send(RqWebSocketSend::kProgressEnd, "End of file Showing", false),
            Qycore::eOk);
  EXPECT_EQ(host->texts, (std::vector<std::string>{"000200000015Opening file...",
                                                   "000000000016End of file Showing"}));
  // The recorder is destroyed, which ends the life of host, and the factory is taken back so that
  // a later test in the same process does not get it.
  KvWebDataTransferManager::destroyInstance();
  KvWebDataTransferManager::init(false, {});
}

TEST(RqWebSocketSendTest, ModifyDatabaseIndexChangesOnlyTheFirstFourDigits) {
  std::string text = "000000000013{\"a\":1}";
  EXPECT_TRUE(RqWebSocketSend::ModifyDatabaseIndex(text, 2));
  EXPECT_EQ(text, "000200000013{\"a\":1}");
  // Four characters hold an index and nothing after it, which is too short: the call refuses and
  // leaves the text alone.
  std::string shortText = "0000";
  EXPECT_FALSE(RqWebSocketSend::ModifyDatabaseIndex(shortText, 2));
  EXPECT_EQ(shortText, "0000");
  // Five characters are enough: "0000" becomes "0077" and the last digit stays.
  std::string five = "00001";
  EXPECT_TRUE(RqWebSocketSend::ModifyDatabaseIndex(five, 77));
  EXPECT_EQ(five, "00771");
}

// The Python reader prints the members it found, one per line, so that a broken text fails
// and every value can be compared.
const char* kReadDisplayRange =
    "import sys, json\n"
    "r = json.loads(open(sys.argv[1], 'rb').read().decode('utf-8'))\n"
    "print(list(r.keys()))\n"
    "print(r['pt1'], r['pt2'])\n"
    "print(r['DToWMat'][:6], r['DToWMat'][12:15], r['ver'], r['viewangle'])\n"
    "print(json.dumps(r['layout'], ensure_ascii=True))\n";

TEST(RqWebSocketSendTest, DisplayRangeIsJsonWhateverTheNamesAndLocale) {
  QyGeMatrix3d matrix;
  // The translation of the last column must come out at positions 12 and 13 of the list, as the
  // matrix is written column by column.
  matrix.entry[0][3] = 10.5;
  matrix.entry[1][3] = -20.25;
  const std::string identity = RqWebSocketSend::MakeDisplayRange(
      QyGePoint3d(0, 0, 0), QyGePoint3d(100, 50, 0), QyGeMatrix3d(), {"A", "B"}, 0.0);
  // The points are written as strings and the matrix as bare numbers, each with six decimals.
  EXPECT_EQ(identity,
            "{\"pt1\":[\"0.000000\",\"0.000000\",\"0.000000\"],"
            "\"pt2\":[\"100.000000\",\"50.000000\",\"0.000000\"],"
            "\"DToWMat\":[1.000000,0.000000,0.000000,0.000000,0.000000,1.000000,0.000000,"
            "0.000000,0.000000,0.000000,1.000000,0.000000,0.000000,0.000000,0.000000,1.000000],"
            "\"ver\":3,\"layout\":[\"A\",\"B\"],\"viewangle\":0.000000}");
  // A view rebuilt from the drawing may carry a zero's sign, or a remainder too small to show,
  // where the same view replayed from its file does not: the text is the same.
  for (const double zero : {-0.0, -1e-9, -4e-7}) EXPECT_EQ(RqFormatFixed(zero), "0.000000") << zero;
  // This one rounds to a digit that shows, so it keeps its sign, unlike -4e-7 above.
  EXPECT_EQ(RqFormatFixed(-6e-7), "-0.000001");
  EXPECT_EQ(RqFormatFixed(-20.25), "-20.250000");
  EXPECT_NE(RqWebSocketSend::MakeDisplayRange(QyGePoint3d(), QyGePoint3d(), QyGeMatrix3d(), {}, 1.5)
                .find("\"layout\":[],\"viewangle\":1.500000}"),
            std::string::npos);

  // Layout names that would break the text unless escaped, in a locale whose decimal
  // separator is a comma.
  const std::list<KvStringA> names = {"Say \"hi\"", "back\\slash", "tab\there", "bell\x07",
                                      "\xe5\xb8\x83\xe5\xb1\x80"};
  const char* previous = std::setlocale(LC_NUMERIC, nullptr);
  // Copied because a later setlocale call may overwrite the string that the pointer leads to.
  const std::string saved = previous != nullptr ? previous : "C";
  const bool german = std::setlocale(LC_NUMERIC, "de_DE.UTF-8") != nullptr;
  // With a decimal comma, 10.5 would be written as 10,500000 and split into two list elements.
  const std::string text = RqWebSocketSend::MakeDisplayRange(
      QyGePoint3d(-1.5, 2.25, 0), QyGePoint3d(3, 4, 5), matrix, names, 0.5);
  // Restored before the checks, so that they and later tests run in the locale found at the start.
  std::setlocale(LC_NUMERIC, saved.c_str());
  if (!german) std::printf("de_DE.UTF-8 is missing: numbers checked in the C locale only\n");
  EXPECT_EQ(webtest::RunPython(kReadDisplayRange, text),
            "['pt1', 'pt2', 'DToWMat', 'ver', 'layout', 'viewangle']\n"
            "['-1.500000', '2.250000', '0.000000'] ['3.000000', '4.000000', '5.000000']\n"
            "[1.0, 0.0, 0.0, 0.0, 0.0, 1.0] [10.5, -20.25, 0.0] 3 0.5\n"
            "[\"Say \\\"hi\\\"\", \"back\\\\slash\", \"tab\\there\", \"bell\\u0007\", "
            "\"\\u5e03\\u5c40\"]");
  EXPECT_NE(text.find("bell\\u0007"), std::string::npos);
}

}  // namespace
