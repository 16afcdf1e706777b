// The message table of the numbered errors.
#include "text/error.h"

#include <map>

#include "text/encoding.h"

namespace morva {

void RaiseError(int number, std::string_view routine) {
  throw MorvaError(number, std::string(routine));
}

void RaiseError(int number, std::string_view routine, std::string detail) {
  MorvaError error(number, std::string(routine));
  error.SetDetail(std::move(detail));
  throw error;
}

namespace {

// The highest number a message is looked for under.
constexpr int kHighestErrorNumber = 255;

// The message of each error number (UTF-8); none for a number the program
// never raises. A switch without a default: a new ErrorNumber without a
// message fails to build.
const char* Utf8Message(ErrorNumber number) {
  // clang-format off
  switch (number) {
    case kSyntaxError:         return "構文に誤りがあります(ERR=2)";
    case kIllegalArgument:     return "引数が許される範囲ではありません(ERR=5)";
    case kOverflow:            return "計算結果がオーバーフローしました(ERR=6)";
    case kOutOfMemory:         return "メモリが足りません(ERR=7)";
    case kIndexOutOfRange:     return "配列の添字が許される範囲にありません(ERR=9)";
    case kTypeMismatch:        return "変数,式の型が一致しません(ERR=13)";
    case kOutOfTextSpace:      return "文字領域が足りません(ERR=14)";
    case kBadFileNameOrNumber: return "ファイル名･ファイル番号が不適切です(ERR=52)";
    case kFileNotFound:        return "ファイルが見つかりません(ERR=53)";
    case kDeviceIoError:       return "I/O デバイス に異常があります(ERR=57)";
    case kDiskFull:            return "ディスクに書き込むスペースがありません(ERR=61)";
    case kReadPastEnd:         return "ファイルの終わりに達しました(ERR=62)";
    case kBadFileName:         return "ファイル名が不適切です(ERR=64)";
    case kDeviceUnavailable:   return "デバイスが準備されていません(ERR=68)";
    case kWriteProtected:      return "ファイル･ディスクが書き込み禁止です(ERR=70)";
    case kDiskNotReady:        return "ディスクが準備されていません(ERR=71)";
    case kDiskMediaError:      return "ディスクが異常です(ERR=72)";
    case kPathAccessError:     return "パス名が不適切です(ERR=75)";
    case kPathNotFound:        return "パス名が見つかりません(ERR=76)";
  }
  // clang-format on
  return nullptr;
}

}  // namespace

const std::string& ErrorMessage(int number) {
  static const std::map<int, std::string> messages = [] {
    std::map<int, std::string> table;
    for (int n = 0; n <= kHighestErrorNumber; ++n) {
      if (const char* text = Utf8Message(static_cast<ErrorNumber>(n))) table.emplace(n, Sjis(text));
    }
    return table;
  }();
  // The "??" apart, so it is no trigraph.
  static const std::string undefined = Sjis(
      "未定義のエラーが発生しました(ERR=?"
      "?)");
  auto found = messages.find(number);
  return found == messages.end() ? undefined : found->second;
}

}  // namespace morva
