#include "machine/AddressMap.h"

namespace OrnekKVL {

// Placeholder until the executor lands.
bool MemoryCollection::ExecuteInstruction() { throw MachineError(kBadCommandMessage); }

}  // namespace OrnekKVL
