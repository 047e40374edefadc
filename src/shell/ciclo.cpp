/*
 * Runs the session: start-up first, then one prompt and one line per step until a step returns
 * false. Each line is tried against the whole command table, whose handlers share the Shell, so
 * what one changes, such as the path, the next ones and the next prompt see. Leaving goes through
 * the flag `sair` sets.
 */
#include <string>
#include <string_view>

#include "disk/comandos.h"
#include "disk/completar_cd.h"
#include "listagem/listagem.h"
#include "shell/ciclo.h"
#include "shell/comandos.h"
#include "shell/mensagens.h"
#include "shell/sessao.h"

namespace quibrel {

namespace {

bool contem(std::string_view comando, std::string_view texto) {
  return comando.find(texto) != std::string_view::npos;
}

constexpr auto como_escrita = FormaDaLinha::como_escrita;
constexpr auto em_maiusculas = FormaDaLinha::em_maiusculas;

}  // namespace

void limpar_ecra(Shell& shell, std::string_view) { shell.consola.limpar_ecra(); }

void sair(Shell& shell, std::string_view) {
  shell.consola.escrever(mensagens::titulo);
  shell.sair = true;
}

// Order matters, since several rows may run on one line: "delay dir" holds both words, so the
// pause is set before `ver_directoria` runs. Tests with == take no extra blanks: "CLS " is not
// CLS.
const std::array<Regra, 8> tabela_de_comandos{{
    {como_escrita, e_cd_com_argumento, entrar_num_directorio},
    {em_maiusculas, [](std::string_view c) { return contem(c, "DELAY"); }, atraza_os_dirs},
    {em_maiusculas, [](std::string_view c) { return c == "VER"; }, versao_do_os},
    {em_maiusculas, [](std::string_view c) { return c == "AJUDA" || c == "HELP"; }, ajuda},
    {em_maiusculas, [](std::string_view c) { return c == "CLS"; }, limpar_ecra},
    {em_maiusculas, [](std::string_view c) { return c == "CD.."; }, retroceder_um_directorio},
    {em_maiusculas, [](std::string_view c) { return c == "SAIR" || c == "EXIT"; }, sair},
    {em_maiusculas, [](std::string_view c) { return contem(c, "DIR"); }, ver_directoria},
}};

bool passo_do_ciclo(Shell& shell) {
  const std::string prompt = shell.path + std::string(mensagens::fim_do_prompt);
  const Completador completar = [&shell](std::string_view antes_do_cursor) {
    return completar_cd(shell.ficheiros, shell.path, antes_do_cursor);
  };
  auto linha = shell.consola.ler_linha(prompt, completar, maximo_de_caracteres);
  if (!linha) {
    // The input is over: leave as EXIT would.
    sair(shell, {});
    return false;
  }
  const std::string& escrita = *linha;
  // Converted once and kept to the end of the step, because the handlers get views into it.
  const std::string maiusculas = maiusculas_de(escrita);
  bool comando_valido = false;
  for (const Regra& regra : tabela_de_comandos) {
    const std::string_view vista = regra.forma == em_maiusculas ? maiusculas : escrita;
    if (!regra.aplica(vista)) continue;
    regra.accao(shell, vista);
    comando_valido = true;
    // Checked after each handler, so that no later row runs once the session is to end.
    if (shell.sair) return false;
  }
  if (!comando_valido) shell.consola.escrever(mensagens::comando_invalido);
  return true;
}

int correr_sessao(Consola& consola, FicheirosDados& ficheiros, const std::function<void()>& sem_dados) {
  Shell shell(consola, ficheiros);
  // `arranque` returns how many data files it found, 0 to 3. An empty `sem_dados` is skipped, as
  // calling it would throw.
  if (arranque(shell) == 0 && sem_dados) sem_dados();
  while (passo_do_ciclo(shell)) {
  }
  return 0;
}

}  // namespace quibrel
