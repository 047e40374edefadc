#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace quibrel::mkdisco {

struct Opcoes {
  std::string origem;
  std::string pasta_de_saida = ".";
  /// C unless given; a capture's own when importing, unless given.
  std::optional<char> unidade;
  std::optional<std::string> rotulo;
  /// Given by --serial; made from the clock otherwise.
  std::optional<std::uint32_t> serie;
  bool substituir = false;
  bool importar = false;
  /// 437, 850 or 860; only with --import.
  std::optional<int> pagina_de_codigo;
  /// The capture of DIR /S /AH; only with --import.
  std::optional<std::string> captura_de_ocultos;
  /// --juntar: `origem` and `outras_origens` are the disks of one shelf.
  bool juntar = false;
  std::vector<std::string> outras_origens;
};

struct PedidoDeAjuda {};
struct PedidoDeVersao {};
struct ErroDeUtilizacao {
  std::string mensagem;
};

using ResultadoDasOpcoes = std::variant<Opcoes, PedidoDeAjuda, PedidoDeVersao, ErroDeUtilizacao>;

/// The command line without the program's name.
ResultadoDasOpcoes interpretar_opcoes(std::span<const std::string_view> argumentos);

}  // namespace quibrel::mkdisco
