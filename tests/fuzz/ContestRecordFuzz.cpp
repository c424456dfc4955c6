// The contest's JSON records (a match's details, and the player's own): any
// text is refused or read, and a record read writes a document that reads
// back to the same record.
#include <string>

#include "online/MatchDetails.h"
#include "online/MyMatchDetails.h"
#include "tests/fuzz/FuzzCheck.h"

namespace {

template <class Record>
void roundTrip(std::string_view text) {
    const auto read = Record::FromJson(text);
    if (!read) return;
    const std::string written = read->ToJson();
    const auto again = Record::FromJson(written);
    FUZZ_CHECK(again.has_value(), "a record written reads back");
    FUZZ_CHECK(again->ToJson() == written, "to the same record");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text = fuzz::text(data, size);
    roundTrip<MatchDetails>(text);
    roundTrip<MyMatchDetails>(text);
    return 0;
}
