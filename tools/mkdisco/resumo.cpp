/*
 * Produces the two texts of the closing line: the totals, read back from the tail of the finished
 * DISCO.TXT, and a shell command that opens the picture. The two functions share no state and can
 * be called in any order. The first gives no value when the file cannot be read or its totals are
 * incomplete; the second falls back to plain "quibrel".
 */
#include "resumo.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cstdlib>
#include <filesystem>

#include "descritor.h"
#include "linhas.h"
#include "texto/cp860.h"

namespace quibrel::mkdisco {

namespace {

/// The totals' three lines with their line ends fit well within this.
constexpr std::size_t fim_lido = 1024;

/// `linha` without its CR and with each run of blanks made one.
std::string dobrar_brancos(std::string_view linha) {
  // Leading blanks go because `dobrada` is still empty, and at most one trailing blank is left to
  // pop: "   2 ficheiro(s)     3.000 bytes\r" becomes "2 ficheiro(s) 3.000 bytes".
  std::string dobrada;
  for (const char caracter : linha) {
    if (caracter == '\r') continue;
    if (caracter == ' ' && (dobrada.empty() || dobrada.back() == ' ')) continue;
    dobrada += caracter;
  }
  if (!dobrada.empty() && dobrada.back() == ' ') dobrada.pop_back();
  return dobrada;
}

/// `texto` between single quotes, as a shell reads it, when it holds
/// anything but the characters a path is usually made of.
std::string para_o_shell(std::string_view texto) {
  const bool simples = !texto.empty() && texto.find_first_not_of(
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789_-./~+,:@%") == std::string_view::npos;
  if (simples) return std::string(texto);
  std::string citado = "'";
  // A quote cannot be escaped inside single quotes, so it closes them, adds \' and opens them
  // again.
  for (const char caracter : texto) citado += caracter == '\'' ? std::string("'\\''") : std::string(1, caracter);
  return citado + "'";
}

}  // namespace

std::optional<std::string> totais_da_imagem(int pasta) {
  const int descritor = openat(pasta, "DISCO.TXT", O_RDONLY | O_CLOEXEC);
  if (descritor < 0) return std::nullopt;
  const DescritorProprio disco(descritor);
  struct stat estado {};
  if (fstat(descritor, &estado) != 0) return std::nullopt;
  const auto tamanho = static_cast<std::size_t>(estado.st_size);
  // Keeps the read within `memoria`: 5000 bytes start at 3976 and give 1024, while 300 start at 0
  // and give 300.
  const std::size_t inicio = tamanho > fim_lido ? tamanho - fim_lido : 0;
  std::array<char, fim_lido> memoria{};
  const ssize_t lidos = pread(descritor, memoria.data(), tamanho - inicio, static_cast<off_t>(inicio));
  if (lidos <= 0) return std::nullopt;
  const std::string_view fim(memoria.data(), static_cast<std::size_t>(lidos));
  const std::size_t titulo = fim.rfind(titulo_dos_totais);
  if (titulo == std::string_view::npos) return std::nullopt;
  std::string_view resto = fim.substr(titulo);
  std::string totais;
  const ConversorCp860 cp860 = ConversorCp860::criar();
  // The title's line, then the files' and the folders' lines.
  for (int linha = 0; linha < 3; ++linha) {
    const std::size_t lf = resto.find('\n');
    if (lf == std::string_view::npos) return std::nullopt;
    if (linha > 0) totais += (linha > 1 ? "; " : "") + dobrar_brancos(cp860.para_utf8(resto.substr(0, lf)));
    resto.remove_prefix(lf + 1);
  }
  return totais;
}

std::string comando_que_a_mostra(std::string_view caminho) {
  std::error_code erro;
  const std::filesystem::path este = std::filesystem::read_symlink("/proc/self/exe", erro);
  const std::filesystem::path shell = este.parent_path() / "quibrel";
  std::string comando = "quibrel";
  // `erro` comes first: if the link was not read, `shell` would be a relative path, looked up in
  // the current folder.
  if (!erro && std::filesystem::is_regular_file(shell, erro)) {
    comando = shell.string();
    const char* caminhos = std::getenv("PATH");
    for (std::string_view resto = caminhos ? caminhos : ""; !resto.empty();) {
      const std::size_t fim = std::min(resto.find(':'), resto.size());
      if (std::filesystem::equivalent(std::filesystem::path(resto.substr(0, fim)), este.parent_path(), erro)) {
        comando = "quibrel";
        break;
      }
      // The last entry has no ':', so the step is capped at what is left.
      resto.remove_prefix(std::min(fim + 1, resto.size()));
    }
  }
  return para_o_shell(comando) + " " + para_o_shell(caminho);
}

}  // namespace quibrel::mkdisco
