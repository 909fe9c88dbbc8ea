// Files written whole or not at all. New contents go to a temporary file beside the target,
// made new under a name no other writer uses (".NAME.PID-N.new", hidden, with this process's
// id) and never through a link, and are renamed over the target only once every write
// succeeded: a failed write leaves the old file as it was, two writers of one target each
// write their own file and the last rename wins with a whole one. The temporary files of
// a process that ends by a signal are removed as it goes; those of one killed outright are
// removed by the next write of the same target.
#pragma once

#include <cstddef>
#include <string>

namespace pc {

// Makes a temporary file for `target`, open for reading and writing (mode 0666 less the
// umask); its name in *temp_path. Returns the descriptor, or -1 with errno set.
int open_temp_file(const std::string& target, std::string* temp_path);
// Renames the temporary file over `target`; 0, or the errno of the failure, when the
// temporary file is removed. The file must be closed already.
int rename_temp_file(const std::string& temp_path, const std::string& target);
// Removes a temporary file that is not to be renamed.
void remove_temp_file(const std::string& temp_path);

// Removes the temporary files of `target` whose process is no longer running; true when
// any was there.
bool remove_leftover_temps(const std::string& target);

// Sees that the temporary files are removed when a signal ends the process. open_temp_file
// does it by itself; the machine does it at its start, before a frontend takes SIGINT.
void remove_temp_files_when_ending();

// Writes `size` bytes as the whole new contents of `path`, by the steps above.
bool write_file_safely(const std::string& path, const void* data, size_t size);

}  // namespace pc
