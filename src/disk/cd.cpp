#include <string>
#include <string_view>
#include <utility>

#include "disk/comandos.h"
#include "disk/mensagens_disco.h"
#include "disk/procura.h"
#include "listagem/listagem.h"

namespace quibrel {

namespace {

/// The first character of `path` is its drive letter, whatever it holds.
char letra_da_unidade(std::string_view path) { return path.empty() ? 'C' : path.front(); }

std::string raiz_da_unidade(std::string_view path) {
  return std::string(1, letra_da_unidade(path)) + ":\\";
}

bool e_raiz(std::string_view path) { return path.size() >= 1 && path.substr(1) == ":\\"; }

}  // namespace

bool e_cd_com_argumento(std::string_view c) {
  return c.size() >= 3 && maiuscula(c[0]) == 'C' && maiuscula(c[1]) == 'D' &&
         (c[2] == ' ' || c[2] == '\\');
}

std::string path_tentada(std::string path, std::string_view comando) {
  const std::string_view argumento = comando.substr(3);
  // "C:" so that appending "\" and a name gives "C:\NAME".
  if (e_raiz(path)) path.resize(2);
  const bool barra_no_quarto = comando.size() > 3 && comando[3] == '\\';
  if (barra_no_quarto || comando[2] == '\\') {
    path = raiz_da_unidade(path);
    path.append(barra_no_quarto ? comando.substr(4) : argumento);
  } else {
    path.append("\\").append(argumento);
  }
  return path;
}

void entrar_num_directorio(Shell& shell, std::string_view linha) {
  // Only this exact text is the root form: "cd c:\" names a directory c:
  // below the current one, as it always did.
  if (linha.substr(3) == "C:\\") {
    ir_para_a_raiz(shell);
    return;
  }
  std::string tentada = path_tentada(shell.path, linha);
  if (tentada.size() > maximo_de_caracteres) {
    shell.consola.escrever(mensagens::directorio_invalido);
    return;
  }
  std::string antes = std::exchange(shell.path, std::move(tentada));

  bool directorio_valido = false;
  if (auto ficheiro = shell.ficheiros.abrir(nome_disco)) {
    const std::string esperado = cabecalho_esperado(shell.path);
    std::string linha;
    // Every match counts: with two headers alike, the last one's form wins.
    while (procurar_cabecalho(*ficheiro, esperado, linha)) {
      shell.path = path_do_cabecalho(linha);
      directorio_valido = true;
    }
  }
  if (shell.consola.interrompido()) {
    // Ctrl-C cut the search short: no answer, so the directory stays.
    shell.path = std::move(antes);
    return;
  }
  if (!directorio_valido) {
    shell.consola.escrever(mensagens::directorio_invalido);
    // Only the last name of the tried path goes, as it always did: CD NADA\SUB
    // at the root leaves C:\NADA, which the listing need not hold.
    retroceder_um_directorio(shell, linha);
  }
}

void retroceder_um_directorio(Shell& shell, std::string_view) {
  // A path without a backslash keeps what it has, and what remains is a
  // drive's root again either way: "D:" becomes "D:\".
  if (const auto barra = shell.path.rfind('\\'); barra != std::string::npos) shell.path.resize(barra);
  if (shell.path.size() == 2 && shell.path[1] == ':') shell.path.push_back('\\');
}

void ir_para_a_raiz(Shell& shell) {
  shell.path = raiz_da_unidade(shell.path);
}

}  // namespace quibrel
