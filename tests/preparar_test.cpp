// tools/preparar, the set-up that `make run` and `make test` start with,
// against fake dpkg-query, apt-get, sudo and id: nothing on this machine is
// installed or asked for.

#include <pty.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <initializer_list>
#include <string>
#include <string_view>

#include "pasta_teste.h"
#include "processo_teste.h"

namespace quibrel {
namespace {

namespace fs = std::filesystem;

using teste::escrever_ficheiro;
using teste::ler_ficheiro;
using teste::PastaTemporaria;
using teste::pelo_shell;
using teste::ResultadoDoShell;

const std::string pacotes_de_run = "g++ make cmake python3";
const std::string pacotes_de_test = "libgtest-dev strace";

/// A PATH of fakes alone: dpkg-query answers from the file `instalados`,
/// one status for each line that names the package (one per architecture),
/// apt-get writes its calls to `registo` and adds what it installs, sudo
/// runs its command when the file `sudo_permitido` is there.
class Preparar : public ::testing::Test {
 protected:
  Preparar() {
    fs::create_symlink("/bin/bash", bin() / "bash");
    fs::create_symlink("/usr/bin/env", bin() / "env");
    programa("dpkg-query",
             "achado=\nwhile read -r p; do [[ $p == \"${@: -1}\" ]] && { echo 'install ok installed'; achado=1; }; done < " +
                 caminho("instalados") + "\n[[ $achado ]] && exit 0"
                 "\necho \"dpkg-query: no packages found matching ${@: -1}\" >&2; exit 1");
    programa("apt-get", "echo \"${SOB_SUDO:+sudo }apt-get($DEBIAN_FRONTEND) $*\" >> " + caminho("registo") +
                            "\n[[ -e " + caminho("apt_falha") + " ]] && { echo 'E: Unable to locate package'; exit 100; }"
                            "\n[[ $2 == install ]] && for p in \"${@:5}\"; do echo \"$p\" >> " + caminho("instalados") +
                            "; done; exit 0");
    utilizador(0);
    instalados(pacotes_de_run + " " + pacotes_de_test);
  }

  fs::path bin() const { return pasta_.caminho(); }
  std::string caminho(std::string_view nome) const { return "'" + (pasta_.caminho() / nome).string() + "'"; }

  void programa(const std::string& nome, const std::string& corpo) {
    const fs::path ficheiro = bin() / nome;
    escrever_ficheiro(ficheiro, "#!/bin/bash\n" + corpo + "\n");
    fs::permissions(ficheiro, fs::perms::owner_all);
  }

  void utilizador(int uid) { programa("id", "echo " + std::to_string(uid)); }

  void com_sudo(bool permitido) {
    programa("sudo", "[[ $1 == -n ]] && shift\n[[ -e " + caminho("sudo_permitido") + " ]] || exit 1\nSOB_SUDO=1 \"$@\"");
    if (permitido) escrever_ficheiro(bin() / "sudo_permitido", "");
  }

  /// A sudo that wants a password: refused with -n, obeyed when it may ask.
  void com_sudo_que_pede_senha() { programa("sudo", "[[ $1 == -n ]] && exit 1\nSOB_SUDO=1 \"$@\""); }

  /// Every package named in `pacotes` is installed, and nothing else.
  void instalados(const std::string& pacotes) {
    std::string linhas;
    for (std::size_t i = 0; i < pacotes.size();) {
      const std::size_t fim = std::min(pacotes.find(' ', i), pacotes.size());
      linhas += pacotes.substr(i, fim - i) + "\n";
      i = fim + 1;
    }
    escrever_ficheiro(bin() / "instalados", linhas);
  }

  std::string registo() const { return ler_ficheiro(bin() / "registo"); }

  /// The run ended well having said nothing and called no apt-get.
  void nada_feito(const ResultadoDoShell& resultado) const {
    EXPECT_EQ(resultado.estado, 0);
    EXPECT_EQ(resultado.saida, "");
    EXPECT_EQ(resultado.erros, "");
    EXPECT_EQ(registo(), "");
  }

  /// tools/preparar GROUPS, its standard input from `entrada` (a path).
  /// The run installed `pacotes`, all for `para`, through sudo.
  void instalou_com_sudo(const ResultadoDoShell& resultado, const std::string& pacotes,
                         const std::string& para) const {
    EXPECT_EQ(resultado.estado, 0);
    EXPECT_EQ(resultado.erros, "tools/preparar: installing " + pacotes + " (for " + para + ") with sudo apt-get\n");
    EXPECT_EQ(registo(),
              "sudo apt-get(noninteractive) -q update\n"
              "sudo apt-get(noninteractive) -q install -y --no-install-recommends " + pacotes + "\n");
  }

  ResultadoDoShell correr(const std::string& grupos, const std::string& entrada = "/dev/null",
                          const std::string& ambiente = "") const {
    return pelo_shell("env -i " + ambiente + " PATH='" + bin().string() + "' '" QUIBREL_FONTES "/tools/preparar' " +
                      grupos + " < '" + entrada + "'");
  }

  /// tools/preparar GROUPS at a terminal where `resposta` was typed.
  ResultadoDoShell correr_num_terminal(const std::string& grupos, std::string_view resposta) const {
    int mestre = -1;
    int escravo = -1;
    EXPECT_EQ(::openpty(&mestre, &escravo, nullptr, nullptr, nullptr), 0);
    EXPECT_EQ(::write(mestre, resposta.data(), resposta.size()), static_cast<ssize_t>(resposta.size()));
    const ResultadoDoShell resultado = correr(grupos, ::ttyname(escravo));
    ::close(escravo);
    ::close(mestre);
    return resultado;
  }

 private:
  PastaTemporaria pasta_;
};

TEST_F(Preparar, WithNothingMissingItDoesNothingAndSaysNothing) {
  nada_feito(correr("run test"));
}

// One line says what and for what; apt-get installs only that; the next
// run finds everything there.
TEST_F(Preparar, AsRootItInstallsWhatIsMissingOnceInOneLine) {
  instalados("g++ make python3 libgtest-dev");
  const ResultadoDoShell primeira = correr("run test");
  EXPECT_EQ(primeira.estado, 0);
  EXPECT_EQ(primeira.saida, "");
  EXPECT_EQ(primeira.erros,
            "tools/preparar: installing cmake (for make run), strace (for make test) with apt-get\n");
  const std::string chamadas =
      "apt-get(noninteractive) -q update\n"
      "apt-get(noninteractive) -q install -y --no-install-recommends cmake strace\n";
  EXPECT_EQ(registo(), chamadas);

  const ResultadoDoShell segunda = correr("run test");
  EXPECT_EQ(segunda.estado, 0);
  EXPECT_EQ(segunda.erros, "");
  EXPECT_EQ(registo(), chamadas);
}

TEST_F(Preparar, WithoutRootItGoesThroughSudoWhenAllowed) {
  utilizador(1000);
  com_sudo(true);
  instalados("g++ make python3");
  instalou_com_sudo(correr("run"), "cmake", "make run");
}

// At a terminal sudo may ask for the password, so it is offered even when
// it will not go without one; piped, the same sudo is no way to install.
TEST_F(Preparar, AtATerminalItOffersASudoThatAsksForAPassword) {
  utilizador(1000);
  com_sudo_que_pede_senha();
  instalados("g++ make cmake python3 libgtest-dev");
  const ResultadoDoShell sem_terminal = correr("test");
  EXPECT_EQ(sem_terminal.estado, 1);
  EXPECT_EQ(registo(), "");

  ResultadoDoShell resultado = correr_num_terminal("test", "\n");
  const std::string pergunta = "tools/preparar: install strace (for make test) with sudo apt-get? [Y/n] ";
  ASSERT_TRUE(resultado.erros.starts_with(pergunta)) << resultado.erros;
  resultado.erros.erase(0, pergunta.size());
  instalou_com_sudo(resultado, "strace", "make test");
}

// Asked at a terminal, n stops it; QUIBREL_SEM_INSTALAR=1 stops it anywhere,
// root or not: both name the packages and the command, and install nothing.
TEST_F(Preparar, ItCanBeToldNotToInstall) {
  instalados("g++ make python3 libgtest-dev");
  const std::string linha =
      "tools/preparar: missing cmake (for make run), strace (for make test); install as root: apt-get install "
      "cmake strace\n";
  const ResultadoDoShell recusado = correr_num_terminal("run test", "n\n");
  EXPECT_EQ(recusado.estado, 1);
  EXPECT_EQ(recusado.erros, "tools/preparar: install cmake (for make run), strace (for make test) with apt-get? "
                            "[Y/n] " + linha);
  const ResultadoDoShell sem_instalar = correr("run test", "/dev/null", "QUIBREL_SEM_INSTALAR=1");
  EXPECT_EQ(sem_instalar.estado, 1);
  EXPECT_EQ(sem_instalar.erros, linha);
  EXPECT_EQ(registo(), "");
}

// A package installed for two architectures has a status for each.
TEST_F(Preparar, APackageOfTwoArchitecturesIsInstalled) {
  instalados(pacotes_de_run + " " + pacotes_de_test + " cmake");
  nada_feito(correr("run test"));
}

// With no way to install, one line names the packages and the command, and
// the target does not go on.
TEST_F(Preparar, WithNoWayToInstallItNamesThePackagesAndTheCommand) {
  struct Caso {
    std::string grupos;
    std::string instalados;
    bool sudo_recusa;
    int estado;
    std::string linha;
  };
  const Caso casos[] = {
      {"run", "g++ make", false, 1,
       "tools/preparar: missing cmake python3 (for make run); install as root: apt-get install cmake python3\n"},
      {"run", "g++ python3", true, 1,
       "tools/preparar: missing make cmake (for make run); install as root: apt-get install make cmake\n"},
      {"run test", "g++ make python3 libgtest-dev strace", false, 1,
       "tools/preparar: missing cmake (for make run); install as root: apt-get install cmake\n"},
      {"run test", pacotes_de_run, true, 1,
       "tools/preparar: missing libgtest-dev strace (for make test); install as root: apt-get install "
       "libgtest-dev strace\n"},
  };
  utilizador(1000);
  for (const Caso& caso : casos) {
    instalados(caso.instalados);
    // Asked without a terminal, a sudo that wants a password is no way either.
    if (caso.sudo_recusa) com_sudo(false);
    const ResultadoDoShell resultado = correr(caso.grupos);
    EXPECT_EQ(resultado.estado, caso.estado) << caso.grupos;
    EXPECT_EQ(resultado.erros, caso.linha);
    EXPECT_EQ(resultado.saida, "");
  }
  EXPECT_EQ(registo(), "");
}

TEST_F(Preparar, WhenAptGetFailsItsOutputIsShownAndTheRunFails) {
  instalados(pacotes_de_run);
  escrever_ficheiro(bin() / "apt_falha", "");
  const ResultadoDoShell resultado = correr("run test");
  EXPECT_EQ(resultado.estado, 1);
  EXPECT_NE(resultado.erros.find("E: Unable to locate package\n"), std::string::npos) << resultado.erros;
  EXPECT_TRUE(resultado.erros.ends_with(
      "tools/preparar: missing libgtest-dev strace (for make test); install as root: apt-get install "
      "libgtest-dev strace\n"))
      << resultado.erros;
}

// npm on PATH will do: NodeSource's nodejs brings its own.
TEST_F(Preparar, AnNpmOnThePathCounts) {
  instalados("emscripten chromium fonts-dejavu-core nodejs python3-fonttools python3-brotli");
  programa("npm", "exit 0");
  nada_feito(correr("web"));
}

TEST_F(Preparar, OffDebianItLeavesTheCheckingToTheBuild) {
  fs::remove(bin() / "dpkg-query");
  instalados("");
  nada_feito(correr("run test"));
}

TEST_F(Preparar, AnUnknownOrMissingGroupIsAUsageError) {
  for (const std::string grupos : {"", "run nada", "''"}) {
    const ResultadoDoShell resultado = correr(grupos);
    EXPECT_EQ(resultado.estado, 2) << grupos;
    EXPECT_TRUE(resultado.erros.find("run test fuzz web package") != std::string::npos) << resultado.erros;
  }
  EXPECT_EQ(registo(), "");
}

}  // namespace
}  // namespace quibrel
