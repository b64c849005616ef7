/*
 * Keeps one flag that a note raises and a read clears, so several notes before a read count once.
 */
#include "platform/storage/stored_data_changes.h"

#include <utility>

namespace nestfall {
namespace {

bool storedDataChanged = false;

}  // namespace

void NoteStoredDataChanged() { storedDataChanged = true; }

bool TakeStoredDataChanged() { return std::exchange(storedDataChanged, false); }

}  // namespace nestfall
