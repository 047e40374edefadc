#pragma once

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>

// The program's command line and what it says outside the session. These
// texts are UTF-8, as the shell around the program writes its arguments and
// as quibrel-mkdisco's are; the session's own texts stay code page 860.
namespace quibrel {

/// A usage error, or a folder that cannot be entered.
inline constexpr int estado_de_erro_de_utilizacao = 2;

/// The session, in `pasta` when one was given, else where the program is.
struct PedidoDeSessao {
  std::optional<std::string> pasta;
};
/// Help, version or a usage error: what goes to standard output and to
/// standard error, and the exit status. No session follows.
struct Resposta {
  std::string saida;
  std::string erros;
  int estado = 0;
};
using PedidoDaLinhaDeComando = std::variant<PedidoDeSessao, Resposta>;

/// The command line without the program's name.
PedidoDaLinhaDeComando interpretar_opcoes(std::span<const std::string_view> argumentos);

/// The answer when the session's folder cannot be entered (`numero`: the errno).
Resposta pasta_inacessivel(std::string_view pasta, int numero);

/// The sample disk that --help and the hint name: the installed one once it
/// is there, else that of the source tree the program was built from (run
/// from its build folder, before any install), while that is there.
std::string_view disco_de_exemplo(const std::function<bool(std::string_view pasta)>& existe);

/// One line for standard error: how to get a disk's picture when none of
/// the data files is where the session runs; `disco` is the sample disk.
std::string dica_sem_ficheiros(std::string_view disco);

}  // namespace quibrel
