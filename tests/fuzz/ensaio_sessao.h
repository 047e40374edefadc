#pragma once

// One whole session in-process from a single blob of bytes: the fuzz target
// runs it on generated inputs, a regular test on the corpus kept in git.

#include <optional>
#include <string>
#include <string_view>

namespace quibrel::ensaio {

/// Splits the parts of an input: DISCO.TXT, DISCOH.TXT, VER.TXT, then the
/// command script, which takes the rest. A part the input does not reach is
/// an absent file (or an empty script).
inline constexpr char separador = '\xFF';

/// Runs start-up and every command of the script on the recording console.
/// Nothing when every check held; otherwise which one broke, and where.
std::optional<std::string> ensaiar_sessao(std::string_view entrada);

}  // namespace quibrel::ensaio
