// The command line: the session's folder, help, version and usage errors;
// then the real program driven by them.

#include "shell/opcoes.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <string>
#include <vector>

#include "amostra_teste.h"
#include "manual_teste.h"
#include "pasta_teste.h"
#include "processo_teste.h"

namespace quibrel {
namespace {

namespace fs = std::filesystem;

using namespace teste;

PedidoDaLinhaDeComando interpretar(std::vector<std::string_view> argumentos) {
  return interpretar_opcoes(argumentos);
}

/// Where `make install` puts the sample disk under the build's prefix
/// (/usr/local/share/quibrel/disco by default): a full path, whatever
/// folder the program is started from.
const std::string disco_instalado = QUIBREL_PREFIXO "/share/quibrel/disco";

/// A text of one line, ended by its line end.
bool uma_linha(const std::string& texto) { return texto.ends_with('\n') && texto.find('\n') == texto.size() - 1; }

// Without arguments the session runs where the program is; one operand, even
// one that looks like an option after "--", names its folder.
TEST(LinhaDeComando, AnOperandNamesTheSessionsFolder) {
  struct Caso {
    std::vector<std::string_view> argumentos;
    std::optional<std::string> pasta;
  };
  const Caso casos[] = {
      {{}, std::nullopt},
      {{"discos/pen"}, "discos/pen"},
      {{"-"}, "-"},
      {{"--", "-h"}, "-h"},
      {{"--", "--"}, "--"},
      {{"a\xC3\xA7\xC3\xA3o"}, "a\xC3\xA7\xC3\xA3o"},
  };
  for (const Caso& caso : casos) {
    const auto pedido = interpretar(caso.argumentos);
    ASSERT_TRUE(std::holds_alternative<PedidoDeSessao>(pedido)) << caso.argumentos.size();
    EXPECT_EQ(std::get<PedidoDeSessao>(pedido).pasta, caso.pasta);
  }
}

TEST(LinhaDeComando, HelpAndVersionGoToStandardOutputWithStatus0) {
  for (const std::vector<std::string_view>& argumentos :
       std::vector<std::vector<std::string_view>>{{"-h"}, {"--help"}, {"pasta", "--help"}}) {
    const auto resposta = std::get<Resposta>(interpretar(argumentos));
    EXPECT_EQ(resposta.estado, 0);
    EXPECT_TRUE(resposta.saida.starts_with("Utiliza\xC3\xA7\xC3\xA3o: quibrel [PASTA]\n")) << resposta.saida;
    EXPECT_NE(resposta.saida.find("quibrel-mkdisco"), std::string::npos);
    EXPECT_NE(resposta.saida.find(" exemplo em\n" + disco_instalado + ".\n"), std::string::npos) << resposta.saida;
    EXPECT_EQ(resposta.erros, "");
  }
  const auto versao = std::get<Resposta>(interpretar({"--version"}));
  EXPECT_EQ(versao.saida, "quibrel " QUIBREL_VERSAO "\n");
  EXPECT_EQ(versao.erros, "");
  EXPECT_EQ(versao.estado, 0);
}

// One line on standard error, nothing on standard output, status 2; what the
// user typed is shown with its control characters made harmless.
TEST(LinhaDeComando, AUsageErrorIsOneLineOnStandardErrorWithStatus2) {
  struct Caso {
    std::vector<std::string_view> argumentos;
    std::string_view mostrado;
  };
  const Caso casos[] = {
      {{"--nada"}, "\xC2\xAB--nada\xC2\xBB"},
      {{"-x", "pasta"}, "\xC2\xAB-x\xC2\xBB"},
      {{"--help=sim"}, "\xC2\xAB--help=sim\xC2\xBB"},
      {{"a", "b"}, "\xC2\xAB" "b\xC2\xBB"},
      {{"--", "a", "b"}, "\xC2\xAB" "b\xC2\xBB"},
      {{"a", "\x1b[2J\n"}, "\xC2\xAB?[2J?\xC2\xBB"},
  };
  for (const Caso& caso : casos) {
    const auto pedido = interpretar(caso.argumentos);
    ASSERT_TRUE(std::holds_alternative<Resposta>(pedido)) << caso.mostrado;
    const Resposta& resposta = std::get<Resposta>(pedido);
    EXPECT_EQ(resposta.estado, estado_de_erro_de_utilizacao);
    EXPECT_EQ(resposta.saida, "");
    EXPECT_TRUE(resposta.erros.starts_with("quibrel: ")) << resposta.erros;
    EXPECT_TRUE(uma_linha(resposta.erros)) << resposta.erros;
    EXPECT_NE(resposta.erros.find(caso.mostrado), std::string::npos) << resposta.erros;
  }
}

TEST(LinhaDeComando, AFolderThatCannotBeEnteredSaysWhy) {
  const std::pair<int, std::string_view> casos[] = {
      {ENOENT, "n\xC3\xA3o existe"},
      {ENOTDIR, "n\xC3\xA3o \xC3\xA9 uma pasta"},
      {EACCES, "permiss\xC3\xA3o negada"},
  };
  for (const auto& [numero, razao] : casos) {
    const Resposta resposta = pasta_inacessivel("discos/pen", numero);
    EXPECT_EQ(resposta.erros, "quibrel: n\xC3\xA3o se pode entrar na pasta \xC2\xAB" "discos/pen\xC2\xBB: " +
                                  std::string(razao) + "\n");
    EXPECT_EQ(resposta.saida, "");
    EXPECT_EQ(resposta.estado, estado_de_erro_de_utilizacao);
  }
}

TEST(LinhaDeComando, TheHintNamesBothWaysToAPictureOnOneLine) {
  const std::string dica = dica_sem_ficheiros("/algures/disco");
  EXPECT_TRUE(uma_linha(dica)) << dica;
  EXPECT_NE(dica.find("quibrel-mkdisco"), std::string::npos);
  EXPECT_TRUE(dica.ends_with(" quibrel /algures/disco\n")) << dica;
}

// The sample disk named is one that is there: the installed one, else the
// source tree's, and the installed one when neither is.
TEST(LinhaDeComando, TheSampleDiskNamedIsOneThatIsThere) {
  const std::string das_fontes = QUIBREL_SAMPLES;
  const struct {
    bool instalado, fontes;
    std::string esperado;
  } casos[] = {
      {true, true, disco_instalado},
      {true, false, disco_instalado},
      {false, true, das_fontes},
      {false, false, disco_instalado},
  };
  for (const auto& caso : casos) {
    const auto existe = [&](std::string_view pasta) {
      return pasta == disco_instalado ? caso.instalado : pasta == das_fontes && caso.fontes;
    };
    EXPECT_EQ(disco_de_exemplo(existe), caso.esperado) << caso.instalado << caso.fontes;
  }
}

TEST(LinhaDeComando, TheManualPageHasEveryOptionOfTheHelp) {
  const std::vector<std::string> opcoes = opcoes_da_ajuda(std::get<Resposta>(interpretar({"--help"})).saida);
  EXPECT_EQ(opcoes, (std::vector<std::string>{"-h", "--help", "--version"}));
  const std::string manual = ler_ficheiro(QUIBREL_FONTES "/docs/man/quibrel.1.in");
  for (const std::string& opcao : opcoes) EXPECT_NE(manual.find(em_roff(opcao)), std::string::npos) << opcao;
}

TEST(LinhaDeComando, TheHelpAndTheManualPageListTheSameExitStatuses) {
  const std::string manual = ler_ficheiro(QUIBREL_FONTES "/docs/man/quibrel.1.in");
  const std::vector<int> da_ajuda = estados_da_ajuda(std::get<Resposta>(interpretar({"--help"})).saida);
  EXPECT_EQ(da_ajuda, (std::vector<int>{0, 1, estado_de_erro_de_utilizacao}));
  EXPECT_EQ(da_ajuda, estados_do_manual(manual));
}

/// Runs the program from `pasta` with `argumentos` (already quoted for the
/// shell) and `guiao` as its input.
ResultadoDoShell correr_programa(const fs::path& pasta, const std::string& argumentos, std::string_view guiao = "") {
  return pelo_shell("cd '" + pasta.string() + "' && exec '" QUIBREL_BIN "' " + argumentos, guiao);
}

// Given a folder, the session is the one the program holds there, byte for
// byte, from wherever it is started.
TEST(LinhaDeComandoDoPrograma, AFolderRunsTheSessionThere) {
  const PastaTemporaria outra;
  const std::string esperado = em_processo(ficheiros_da_amostra(), sessao_da_amostra);
  for (const std::string argumentos : {"'" QUIBREL_SAMPLES "'", "-- '" QUIBREL_SAMPLES "'"}) {
    const ResultadoDoShell resultado = correr_programa(outra.caminho(), argumentos, sessao_da_amostra);
    EXPECT_EQ(resultado.estado, 0) << argumentos;
    EXPECT_EQ(resultado.saida, esperado) << argumentos;
    EXPECT_EQ(resultado.erros, "") << argumentos;
  }
}

TEST(LinhaDeComandoDoPrograma, AnswersWithoutASession) {
  const PastaTemporaria pasta;
  escrever_ficheiro(pasta.caminho() / "ficheiro", "");
  const ResultadoDoShell ajuda = correr_programa(pasta.caminho(), "--help");
  EXPECT_EQ(ajuda.estado, 0);
  EXPECT_EQ(ajuda.saida, std::get<Resposta>(interpretar({"--help"})).saida);
  EXPECT_EQ(ajuda.erros, "");
  const ResultadoDoShell versao = correr_programa(pasta.caminho(), "--version");
  EXPECT_EQ(versao.saida, "quibrel " QUIBREL_VERSAO "\n");
  EXPECT_EQ(versao.estado, 0);

  for (const std::string argumentos : {"--nada", "a b", "nada", "ficheiro", "''"}) {
    const ResultadoDoShell resultado = correr_programa(pasta.caminho(), argumentos, "dir\n");
    EXPECT_EQ(resultado.estado, estado_de_erro_de_utilizacao) << argumentos;
    EXPECT_EQ(resultado.saida, "") << argumentos;
    EXPECT_TRUE(uma_linha(resultado.erros)) << argumentos << ": " << resultado.erros;
  }
}

// Piped, nothing but the session's bytes: no hint, even without data files.
TEST(LinhaDeComandoDoPrograma, PipedWithoutDataFilesStandardErrorStaysEmpty) {
  const PastaTemporaria pasta;
  const ResultadoDoShell resultado = correr_programa(pasta.caminho(), "", "sair\n");
  EXPECT_EQ(resultado.estado, 0);
  EXPECT_EQ(resultado.saida, em_processo({}, "sair\n"));
  EXPECT_EQ(resultado.erros, "");
}

}  // namespace
}  // namespace quibrel
