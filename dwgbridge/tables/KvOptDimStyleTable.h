#pragma once
// The dimension style table between the kit database and the QyDb database: the 70 dimension
// variables both ways, the arrow blocks through the block maps (or by name), the text style
// and linetypes through their maps and the colours converted. Runs after the block, text
// style and linetype tables. Every other variable of a kit record is left as it is.
class KvOptDatabase;

class KvOptDimStyleTable {
 public:
  explicit KvOptDimStyleTable(KvOptDatabase* converter) : m_converter(converter) {}
  virtual ~KvOptDimStyleTable() = default;

  // False when the QyDb table cannot be opened for write; a style of an erased QyDb record's
  // name brings that record back.
  bool Od2Qy();
  // False when the QyDb table cannot be opened for read. DIMASZ and DIMSCALE are written as
  // stored. A variable the kit refuses is named on the debugger output and to the converter's
  // messages and the others are still written; a refused DIMADEC is written as 0. A name the
  // kit refuses is replaced by a GUID text.
  bool Qy2Od();

  // The variables converted, in the order they are set.
  enum class Kind { Int, Bool, Double, Text, Block, Color, Char, Weight, TextStyle, Linetype };
  struct Variable {
    const char* name;
    int code;
    Kind kind;
  };
  static const Variable* variables(int& count);

 private:
  KvOptDatabase* m_converter;
};
