// Exit statuses of a batch run.
#pragma once

namespace morva {

constexpr int kBatchDone = 0;
constexpr int kBatchConversionFailed = 1;  // an untrapped error in a conversion
constexpr int kBatchRefused = 2;           // nothing was converted or written

}  // namespace morva
