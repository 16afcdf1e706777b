// The message table of the numbered errors.
#include "error.h"

#include <map>

#include "encoding.h"

namespace morva {

// Throws numbered errors and looks up their Shift-JIS messages. Both forms of RaiseError leave by
// exception and never return, the second attaching a detail first; ErrorMessage is a separate
// lookup by number.
void RaiseError(int number, std::string_view routine) {
  throw MorvaError(number, std::string(routine));
}

void RaiseError(int number, std::string_view routine, std::string detail) {
  MorvaError error(number, std::string(routine));
  error.SetDetail(std::move(detail));
  throw error;
}

const std::string& ErrorMessage(int number) {
  // Built on the first call and kept for the rest of the run, so the returned reference stays
  // valid.
  static const std::map<int, std::string> messages = [] {
    std::map<int, std::string> table;
    const std::pair<int, const char*> utf8[] = {
        {2, "構文に誤りがあります(ERR=2)"},
        {5, "引数が許される範囲ではありません(ERR=5)"},
        {6, "計算結果がオーバーフローしました(ERR=6)"},
        {7, "メモリが足りません(ERR=7)"},
        {9, "配列の添字が許される範囲にありません(ERR=9)"},
        {13, "変数,式の型が一致しません(ERR=13)"},
        {14, "文字領域が足りません(ERR=14)"},
        {52, "ファイル名･ファイル番号が不適切です(ERR=52)"},
        {53, "ファイルが見つかりません(ERR=53)"},
        {57, "I/O デバイス に異常があります(ERR=57)"},
        {61, "ディスクに書き込むスペースがありません(ERR=61)"},
        {62, "ファイルの終わりに達しました(ERR=62)"},
        {64, "ファイル名が不適切です(ERR=64)"},
        {68, "デバイスが準備されていません(ERR=68)"},
        {70, "ファイル･ディスクが書き込み禁止です(ERR=70)"},
        {71, "ディスクが準備されていません(ERR=71)"},
        {72, "ディスクが異常です(ERR=72)"},
        {75, "パス名が不適切です(ERR=75)"},
        {76, "パス名が見つかりません(ERR=76)"},
        {0,
         "未定義のエラーが発生しました(ERR=?"
         "?)"},
    };
    // Sjis throws if a message has no Shift-JIS form, so a bad entry makes the first lookup of any
    // number fail.
    for (const auto& [n, text] : utf8) table.emplace(n, Sjis(text));
    return table;
  }();
  auto found = messages.find(number);
  // Entry 0 must stay in the table, since found is dereferenced without another check.
  if (found == messages.end()) found = messages.find(0);
  return found->second;
}

}  // namespace morva
