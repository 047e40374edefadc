#pragma once

// One whole session in-process from a single blob of bytes: the fuzz target
// runs it on generated inputs, a regular test on the corpus kept in git.

#include <optional>
#include <string>
#include <string_view>

namespace quibrel::ensaio {

/// An input is two bytes, then its parts. The first byte is the wait of
/// each command at which Ctrl-C comes (0: never); the second, plus one, the
/// most bytes a read gives in a second run of the same session, and in a
/// third whose files also pass over the lines a search need not read; both
/// must match the first. The parts are cut at this byte: the command script,
/// DISCO.TXT, DISCOH.TXT and VER.TXT, which takes the rest. A file the input
/// does not reach is absent, so shortening an input takes files away.
inline constexpr char separador = '\xFF';

/// Runs start-up and every command of the script on the recording console,
/// twice in step, in the default mode and then in the extended one. Nothing when every check held; otherwise which one broke,
/// and where.
std::optional<std::string> ensaiar_sessao(std::string_view entrada);

/// Everything the same session writes, start-up included, when each read
/// gives whole buffers.
std::string saida_da_sessao(std::string_view entrada);

}  // namespace quibrel::ensaio
