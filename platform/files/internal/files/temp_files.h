// The temporary files being written (OutputFile's), kept where a signal
// handler can reach them, so a process ended by a signal before it renamed
// or removed one leaves nothing behind.
#pragma once

namespace files {

// Returns a slot for ForgetTempFile, or -1 when every slot is taken (the
// file is then only left behind on such an end).
int RememberTempFile(const char* path);
void ForgetTempFile(int slot);
// Removes every file remembered now. Safe in a signal handler.
void RemoveTempFiles();

}  // namespace files
