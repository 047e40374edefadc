#include <string>
#include <string_view>

#include "listagem/listagem.h"
#include "shell/mensagens.h"
#include "shell/sessao.h"

namespace quibrel {

namespace {

constexpr int espera_depois_do_banner_ms = 100;
constexpr int espera_depois_do_principal_ms = 550;
constexpr int espera_depois_dos_auxiliares_ms = 350;
/// In a well-formed listing the fifth piece is the root's header line.
constexpr int pedacos_ate_a_raiz = 5;

/// The starting directory: the last of the first five pieces from its 15th
/// character on. Too short a piece names nothing, and the default stays.
void ler_directorio_inicial(Shell& shell, LeitorTexto& disco) {
  std::string linha;
  for (int i = 0; i < pedacos_ate_a_raiz; ++i) disco.ler_pedaco(linha, capacidade_curta);
  std::string_view texto = linha;
  if (!texto.empty() && texto.back() == '\n') texto.remove_suffix(1);
  if (texto.size() <= inicio_do_cabecalho.size()) return;
  shell.path = texto.substr(inicio_do_cabecalho.size());
}

}  // namespace

int arranque(Shell& shell) {
  Consola& consola = shell.consola;
  int encontrados = 0;
  consola.escrever(mensagens::banner);
  consola.esperar(espera_depois_do_banner_ms);

  if (auto disco = shell.ficheiros.abrir(nome_disco)) {
    ++encontrados;
    consola.escrever(mensagens::principal_encontrado);
    ler_directorio_inicial(shell, *disco);
  } else {
    consola.escrever(mensagens::principal_nao_encontrado);
  }
  consola.esperar(espera_depois_do_principal_ms);

  const bool ha_oculto = shell.ficheiros.abrir(nome_disco_oculto).has_value();
  encontrados += ha_oculto;
  consola.escrever(ha_oculto ? mensagens::auxiliares_encontrado : mensagens::auxiliares_nao_encontrado);
  consola.esperar(espera_depois_dos_auxiliares_ms);

  const bool ha_ver = shell.ficheiros.abrir(nome_ver).has_value();
  encontrados += ha_ver;
  consola.escrever(ha_ver ? mensagens::informacoes_encontrado : mensagens::informacoes_nao_encontrado);
  return encontrados;
}

}  // namespace quibrel
