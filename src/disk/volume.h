#pragma once

#include <string_view>

#include "disk/estado_shell.h"

// The volume lines of a listing, as DIR and the extended commands read
// and write them.
namespace quibrel {

/// The 2nd and 3rd pieces of `ficheiro` become `vol_label`; a piece past
/// the end leaves its entry as the last command left it, as it always did.
/// False when the listing cannot be opened.
bool ler_volume(Shell& shell, std::string_view ficheiro);

/// An empty line, the two volume lines, an empty line.
void escrever_volume(Shell& shell);

}  // namespace quibrel
