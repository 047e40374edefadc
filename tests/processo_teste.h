#pragma once

// The real program as a child process: its folder, its input, its output,
// how it ended and how much memory it took at its peak.

#include <fcntl.h>
#include <grp.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "descritor_teste.h"
#include "pasta_teste.h"

namespace quibrel::teste {

namespace fs = std::filesystem;

/// Only a guard against a hang: no test here is about speed. Generous for
/// the sanitizer build, which reads a large file ten times slower.
inline constexpr std::chrono::seconds prazo_de_guarda{300};
/// The user a test runs the program as when it runs as root, so that the
/// modes of the folder and its files hold.
inline constexpr uid_t utilizador_sem_privilegios = 65534;

/// The program where a user without privileges can run it.
inline const fs::path& programa_ao_alcance_de_todos() {
  static const fs::path copia = ao_alcance_de_todos(QUIBREL_BIN);
  return copia;
}

/// Whether `programa` is on PATH; a test that needs a tool checks first and
/// fails naming it.
inline bool no_path(std::string_view programa) {
  const char* path = std::getenv("PATH");
  std::string_view resto = path ? path : "";
  while (!resto.empty()) {
    const std::string_view pasta = resto.substr(0, resto.find(':'));
    resto.remove_prefix(std::min(resto.size(), pasta.size() + 1));
    if (::access((fs::path(pasta) / programa).c_str(), X_OK) == 0) return true;
  }
  return false;
}

/// `pico_de_memoria_kb` also counts what the test process held when it
/// forked, so a test that compares peaks keeps large inputs out of memory.
struct FimDoProcesso {
  bool saiu = false;
  int estado = -1;
  int sinal = 0;
  long pico_de_memoria_kb = 0;
};

class Processo {
 public:
  struct Opcoes {
    /// Standard input from this file; a pipe written by the test otherwise.
    std::optional<fs::path> entrada;
    /// Put before the program, e.g. a tracer and its options.
    std::vector<std::string> antes;
    /// The program's own arguments.
    std::vector<std::string> argumentos;
    bool sigpipe_ignorado = false;
    /// When the test runs as root, run the program as nobody.
    bool sem_privilegios = false;
  };

  Processo(const fs::path& pasta, const Opcoes& opcoes) : fim_do_prazo_(agora() + prazo_de_guarda) {
    // A write to a program that has ended must fail, not end the test.
    ::signal(SIGPIPE, SIG_IGN);
    int para_ele[2] = {-1, -1};
    int dele[2];
    if (!opcoes.entrada) {
      EXPECT_EQ(::pipe2(para_ele, O_CLOEXEC), 0);
    }
    EXPECT_EQ(::pipe2(dele, O_CLOEXEC), 0);
    std::vector<std::string> argumentos = opcoes.antes;
    argumentos.emplace_back(::geteuid() == 0 ? programa_ao_alcance_de_todos().string() : QUIBREL_BIN);
    argumentos.insert(argumentos.end(), opcoes.argumentos.begin(), opcoes.argumentos.end());
    pid_ = ::fork();
    if (pid_ == 0) {
      // The child: only async-signal-safe calls until exec.
      ::signal(SIGPIPE, opcoes.sigpipe_ignorado ? SIG_IGN : SIG_DFL);
      const int entrada = opcoes.entrada ? ::open(opcoes.entrada->c_str(), O_RDONLY) : para_ele[0];
      if (entrada < 0 || ::dup2(entrada, STDIN_FILENO) < 0 || ::dup2(dele[1], STDOUT_FILENO) < 0) ::_exit(126);
      if (::chdir(pasta.c_str()) != 0) ::_exit(126);
      if (opcoes.sem_privilegios && ::geteuid() == 0 &&
          (::setgroups(0, nullptr) != 0 || ::setgid(utilizador_sem_privilegios) != 0 ||
           ::setuid(utilizador_sem_privilegios) != 0)) {
        ::_exit(126);
      }
      std::vector<char*> argv;
      for (std::string& argumento : argumentos) argv.push_back(argumento.data());
      argv.push_back(nullptr);
      ::execvp(argv[0], argv.data());
      ::_exit(127);
    }
    EXPECT_GT(pid_, 0);
    if (!opcoes.entrada) ::close(para_ele[0]);
    ::close(dele[1]);
    para_ele_ = para_ele[1];
    dele_ = dele[0];
  }

  ~Processo() {
    fechar_entrada();
    fechar_saida();
    if (!terminou_) {
      ::kill(pid_, SIGKILL);
      ::waitpid(pid_, nullptr, 0);
    }
  }
  Processo(const Processo&) = delete;
  Processo& operator=(const Processo&) = delete;

  /// False once the program no longer reads its input.
  bool escrever(std::string_view bytes) {
    while (!bytes.empty()) {
      const ssize_t n = ::write(para_ele_, bytes.data(), bytes.size());
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) return false;
      bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
  }

  void fechar_entrada() { fechar(para_ele_); }
  void fechar_saida() { fechar(dele_); }

  /// What the program writes from now until its output ends with `fim`
  /// (a prompt: it then waits for the next line), or until it ends.
  std::string ler_ate(std::string_view fim) {
    std::string lido;
    while (!(!fim.empty() && lido.ends_with(fim)) && ler_mais(lido, lido.size() + 4096)) {
    }
    return lido;
  }

  /// What the program writes until its output ends, or the first `maximo` bytes.
  std::string ler_tudo(std::size_t maximo = std::string::npos) {
    std::string lido;
    while (lido.size() < maximo && ler_mais(lido, maximo)) {
    }
    return lido;
  }

  FimDoProcesso esperar() {
    FimDoProcesso fim;
    int estado = 0;
    rusage uso{};
    while (!terminou_) {
      const pid_t n = ::wait4(pid_, &estado, WNOHANG, &uso);
      if (n == pid_) {
        terminou_ = true;
        break;
      }
      if (agora() > fim_do_prazo_) {
        ADD_FAILURE() << "the program did not end in time";
        return fim;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    fim.saiu = WIFEXITED(estado);
    fim.estado = fim.saiu ? WEXITSTATUS(estado) : -1;
    fim.sinal = WIFSIGNALED(estado) ? WTERMSIG(estado) : 0;
    fim.pico_de_memoria_kb = uso.ru_maxrss;
    return fim;
  }

 private:
  static std::chrono::steady_clock::time_point agora() { return std::chrono::steady_clock::now(); }

  static void fechar(int& fd) {
    if (fd >= 0) ::close(fd);
    fd = -1;
  }

  /// Appends what the program writes next, at most up to `maximo` bytes in
  /// all; false at the end of its output or when the guard runs out.
  bool ler_mais(std::string& lido, std::size_t maximo) {
    const auto resta = std::chrono::duration_cast<std::chrono::milliseconds>(fim_do_prazo_ - agora());
    const Leitura leitura = resta.count() <= 0
                                ? Leitura::nada_a_tempo
                                : ler_o_que_vier(dele_, lido, static_cast<int>(resta.count()), maximo - lido.size());
    if (leitura == Leitura::nada_a_tempo) {
      ADD_FAILURE() << "the program wrote nothing more in time; so far: " << lido.size() << " bytes";
    }
    return leitura == Leitura::bytes;
  }

  pid_t pid_ = -1;
  int para_ele_ = -1;
  int dele_ = -1;
  bool terminou_ = false;
  std::chrono::steady_clock::time_point fim_do_prazo_;
};

struct Execucao {
  FimDoProcesso fim;
  std::string saida;
};

/// Runs the program in `pasta` to its end; everything it wrote.
inline Execucao executar(const fs::path& pasta, const Processo::Opcoes& opcoes) {
  Processo processo(pasta, opcoes);
  std::string saida = processo.ler_tudo();
  return {processo.esperar(), std::move(saida)};
}

/// Runs the program in `pasta` with `guiao` as its standard input file.
inline Execucao executar(const fs::path& pasta, std::string_view guiao, Processo::Opcoes opcoes = {}) {
  const PastaTemporaria trabalho;
  opcoes.entrada = trabalho.caminho() / "entrada";
  escrever_ficheiro(*opcoes.entrada, guiao);
  return executar(pasta, opcoes);
}

/// How a command run through the shell ended, and what it wrote on each stream.
struct ResultadoDoShell {
  int estado = -1;
  std::string saida;
  std::string erros;
};

/// Runs `comando` through the shell with `entrada` as its standard input.
inline ResultadoDoShell pelo_shell(const std::string& comando, std::string_view entrada = "") {
  const PastaTemporaria trabalho;
  const fs::path dentro = trabalho.caminho() / "entrada";
  const fs::path saida = trabalho.caminho() / "saida";
  const fs::path erros = trabalho.caminho() / "erros";
  escrever_ficheiro(dentro, entrada);
  const std::string completo =
      "(" + comando + ") < '" + dentro.string() + "' > '" + saida.string() + "' 2> '" + erros.string() + "'";
  const int estado = std::system(completo.c_str());
  return {WIFEXITED(estado) ? WEXITSTATUS(estado) : -1, ler_ficheiro(saida), ler_ficheiro(erros)};
}

}  // namespace quibrel::teste
