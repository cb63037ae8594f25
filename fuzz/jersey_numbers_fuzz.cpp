// JERSEYS.V02: the remembered jersey numbers.
#include "fuzz_support.h"
#include "live/jersey_numbers.h"

using namespace ct;

// Decodes any bytes, requires at most jerseyEntryCapacity numbers, each with a sound player id and
// a jersey no higher than highestJersey, then requires that writing and rereading them gives the
// same numbers with no problems.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    JerseyFileRead read = decodeJerseyNumbers({data, size});
    fuzz::expect(read.numbers.size() <= jerseyEntryCapacity, "more numbers than entries");
    for (const auto& [id, jersey] : read.numbers)
        fuzz::expect(isPlayerId(id) && jersey <= highestJersey, "an unsound entry kept");
    JerseyFileRead again = decodeJerseyNumbers(encodeJerseyNumbers(read.numbers));
    fuzz::expect(again.numbers == read.numbers && again.problems.empty(), "numbers change when written again");
    return 0;
}
