#include "entry/entry_state.h"

namespace ct {

EntryState entry;

}  // namespace ct
