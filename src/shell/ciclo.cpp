#include <string>
#include <string_view>

#include "disk/comandos.h"
#include "disk/completar_cd.h"
#include "disk/listagem.h"
#include "shell/mensagens.h"
#include "shell/sessao.h"

namespace quibrel {

namespace {

bool contem(const Shell& shell, std::string_view texto) {
  return shell.comando.find(texto) != std::string::npos;
}

void limpar_ecra(Shell& shell) {
  shell.consola.limpar_ecra();
  shell.comando_valido = 1;
}

void sair(Shell& shell) {
  shell.consola.escrever(mensagens::titulo);
  shell.sair = true;
}

/// One row of the dispatch table: every row whose test holds runs, in order.
struct Regra {
  bool (*aplica)(const Shell&);
  void (*accao)(Shell&);
};

constexpr Regra tabela_de_comandos[] = {
    {[](const Shell& s) { return e_cd_com_argumento(s.comando); }, entrar_num_directorio},
    // The rows below see the line upper-cased.
    {[](const Shell&) { return true; }, [](Shell& s) { passar_a_maiusculas(s.comando); }},
    {[](const Shell& s) { return contem(s, "DELAY"); }, atraza_os_dirs},
    {[](const Shell& s) { return s.comando == "VER"; }, versao_do_os},
    {[](const Shell& s) { return s.comando == "AJUDA" || s.comando == "HELP"; }, ajuda},
    {[](const Shell& s) { return s.comando == "CLS"; }, limpar_ecra},
    {[](const Shell& s) { return s.comando == "CD.."; }, retroceder_um_directorio},
    {[](const Shell& s) { return s.comando == "SAIR" || s.comando == "EXIT"; }, sair},
    {[](const Shell& s) { return contem(s, "DIR"); }, ver_directoria},
};

}  // namespace

bool passo_do_ciclo(Shell& shell) {
  shell.comando_valido = 0;
  const std::string prompt = shell.path + std::string(mensagens::fim_do_prompt);
  const Completador completar = [&shell](std::string_view antes_do_cursor) {
    return completar_cd(shell.ficheiros, shell.path, antes_do_cursor);
  };
  auto linha = shell.consola.ler_linha(prompt, completar, maximo_de_caracteres);
  if (!linha) {
    // The input is over: leave as EXIT would.
    sair(shell);
    return false;
  }
  shell.comando = std::move(*linha);
  for (const Regra& regra : tabela_de_comandos) {
    if (regra.aplica(shell)) regra.accao(shell);
    if (shell.sair) return false;
  }
  if (shell.comando_valido == 0) shell.consola.escrever(mensagens::comando_invalido);
  return true;
}

int correr_sessao(Consola& consola, FicheirosDados& ficheiros, const std::function<void()>& sem_dados) {
  Shell shell(consola, ficheiros);
  if (arranque(shell) == 0 && sem_dados) sem_dados();
  while (passo_do_ciclo(shell)) {
  }
  return 0;
}

}  // namespace quibrel
