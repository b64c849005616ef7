#pragma once

namespace nestfall {

/// Notes that a file in the data folder changed, so that the browser build saves the folder to
/// the browser's storage after the frame. On the desktop files are saved as they are written.
void NoteStoredDataChanged();

/// Whether data changed since the last call.
[[nodiscard]] bool TakeStoredDataChanged();

}  // namespace nestfall
