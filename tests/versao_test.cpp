// The one version that CMake's project() sets, as every face of the build
// says it: both programs, both manual pages as they are installed, and the
// changelog's newest section. The package's own are checked where it is
// built (tests/distribuicao/pacote).

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <utility>

#include "pasta_teste.h"
#include "processo_teste.h"

namespace quibrel {
namespace {

using teste::ler_ficheiro;
using teste::pelo_shell;

/// The last word of the first line: "1.1" of "quibrel 1.1\n".
std::string ultima_palavra(std::string_view texto) {
  texto = texto.substr(0, texto.find('\n'));
  return std::string(texto.substr(texto.rfind(' ') + 1));
}

/// The version a manual page's title line gives: its first quoted field,
/// as in `.TH QUIBREL 1 2026-12 "quibrel 1.1" ...`.
std::string versao_do_manual(std::string_view manual) {
  const std::size_t aspas = manual.find('"');
  if (!manual.starts_with(".TH ") || aspas == std::string_view::npos) return "";
  const std::string_view campo = manual.substr(aspas + 1, manual.find('"', aspas + 1) - aspas - 1);
  return ultima_palavra(campo);
}

/// The version of CHANGELOG.md's first section, "## 1.1 (2026-12-24)".
std::string versao_do_changelog(std::string_view changelog) {
  const std::size_t seccao = changelog.find("\n## ");
  if (seccao == std::string_view::npos) return "";
  const std::string_view linha = changelog.substr(seccao + 4);
  return std::string(linha.substr(0, linha.find(' ')));
}

std::string manual_instalado(const std::string& nome) {
  return pelo_shell("gzip -dc '" QUIBREL_MANUAIS "/" + nome + ".1.gz'").saida;
}

TEST(Versao, BothProgramsTheirManualPagesAndTheChangelogSayTheSame) {
  const std::pair<std::string_view, std::string> faces[] = {
      {"quibrel --version", ultima_palavra(pelo_shell("'" QUIBREL_BIN "' --version").saida)},
      {"quibrel-mkdisco --version", ultima_palavra(pelo_shell("'" QUIBREL_MKDISCO_BIN "' --version").saida)},
      {"quibrel.1.gz", versao_do_manual(manual_instalado("quibrel"))},
      {"quibrel-mkdisco.1.gz", versao_do_manual(manual_instalado("quibrel-mkdisco"))},
      {"CHANGELOG.md", versao_do_changelog(ler_ficheiro(QUIBREL_FONTES "/CHANGELOG.md"))},
  };
  for (const auto& [face, versao] : faces) EXPECT_EQ(versao, QUIBREL_VERSAO) << face;
}

}  // namespace
}  // namespace quibrel
