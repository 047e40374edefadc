// comparar QUIBREL [--pasta P] [--rondas R] [--gigante] [--web SITIO] [--registo JSON]
// Builds synthetic listings in P, then times quibrel's commands against the
// floor (a plain read() loop of the same file, 256 KiB at a time) and
// against a 64 KiB loop, cat, wc -l and grep over the same files, in three
// states of the page cache: the file just written, the file read back
// after its pages were dropped, and the file cached by a read from the
// disk. Prints the tables, and with --registo writes the figures as JSON,
// for the docs. With --web, the web build's module under node against the
// native program, in the last state.
//
// The shell is driven a line at a time: a command is written when the
// shell is at its prompt and timed to the next prompt, so neither the
// process's start nor the shell's start-up waits are in its time. Each
// time is paired with a run of the floor made next to it (in turns before
// and after), and a ratio is the median of those pairs' ratios, so that
// the machine's drift from one minute to the next cancels out.

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "gerador.h"

namespace {

namespace fs = std::filesystem;
using quibrel::bench::Gerador;
using quibrel::bench::Marcos;
using quibrel::bench::Tamanho;

using Comando = std::vector<std::string>;
using Relogio = std::chrono::steady_clock;

double ms_desde(Relogio::time_point inicio) {
  return std::chrono::duration<double, std::milli>(Relogio::now() - inicio).count();
}

/// The page cache's states a reader meets: the file just written (its
/// pages the writes made, 4 KiB each), read back from the disk (its pages
/// dropped before every run), and in the cache as a read from the disk
/// brought it in (readahead's large pages, which a read copies from up to
/// three times as fast as from a written file's).
enum class Cache { quente, fria, lida };

/// Calls `fazer` with each file of `pasta` open.
template <typename Fazer>
void em_cada_ficheiro(const fs::path& pasta, Fazer fazer) {
  for (const auto& entrada : fs::directory_iterator(pasta)) {
    if (!entrada.is_regular_file()) continue;
    const int fd = ::open(entrada.path().c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) continue;
    fazer(fd);
    ::close(fd);
  }
}

/// Puts every file of `pasta` on the disk, so that no writing back of
/// them is going on while they are timed.
void sincronizar(const fs::path& pasta) {
  em_cada_ficheiro(pasta, [](int fd) { ::fdatasync(fd); });
}

/// Drops the cached pages of every file of `pasta`, once they are on the
/// disk: the next read of them comes from the disk. The read that follows
/// comes at once: on a virtual machine that hands free memory back to its
/// host a moment after it is freed (free page reporting), a read after a
/// rest fills the page cache with memory the host must first give back,
/// and whether it must is a matter of chance that no reader controls.
void despejar(const fs::path& pasta) {
  em_cada_ficheiro(pasta, [](int fd) {
    ::fdatasync(fd);
    ::posix_fadvise(fd, 0, 0, POSIX_FADV_DONTNEED);
  });
}

void preparar(Cache cache, const fs::path& pasta) {
  if (cache == Cache::fria) despejar(pasta);
}

/// Bytes read so far from the block device that holds `pasta`, when the
/// system says (/sys/dev/block/MAJOR:MINOR/stat).
std::optional<double> bytes_lidos_do_disco(const fs::path& pasta) {
  struct stat estado {};
  if (::stat(pasta.c_str(), &estado) != 0) return std::nullopt;
  const std::string caminho = "/sys/dev/block/" + std::to_string(major(estado.st_dev)) + ":" +
                              std::to_string(minor(estado.st_dev)) + "/stat";
  std::ifstream stat(caminho);
  double lidos = 0, fundidos = 0, setores = 0;
  if (!(stat >> lidos >> fundidos >> setores)) return std::nullopt;
  return setores * 512;
}

[[noreturn]] void falhar(const std::string& porque) {
  std::cerr << "comparar: " << porque << "\n";
  std::exit(1);
}

pid_t lancar(const Comando& argv, const fs::path& pasta, int entrada, int saida) {
  const pid_t filho = ::fork();
  if (filho == 0) {
    if (::chdir(pasta.c_str()) != 0) ::_exit(126);
    ::dup2(entrada, STDIN_FILENO);
    ::dup2(saida, STDOUT_FILENO);
    std::vector<char*> args;
    for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    ::setenv("LC_ALL", "C", 1);
    ::execvp(args[0], args.data());
    ::_exit(127);
  }
  return filho;
}

/// Reads `fd` to its end, throwing the bytes away.
void escoar(int fd) {
  static char lixo[64 * 1024];
  while (::read(fd, lixo, sizeof lixo) > 0) {
  }
}

struct Medida {
  double ms;
  long rss_kb;
};

/// Runs `argv` in `pasta` with `entrada` as standard input; its output goes
/// into a pipe that this process drains, or to /dev/null.
Medida correr(const Comando& argv, const fs::path& pasta, const fs::path& entrada, bool para_um_pipe) {
  int tubo[2] = {-1, -1};
  if (para_um_pipe && ::pipe(tubo) != 0) falhar("pipe");
  const int in = ::open(entrada.c_str(), O_RDONLY | O_CLOEXEC);
  const int out = para_um_pipe ? tubo[1] : ::open("/dev/null", O_WRONLY | O_CLOEXEC);
  if (in < 0 || out < 0) falhar("cannot open " + entrada.string());
  const auto inicio = Relogio::now();
  const pid_t filho = lancar(argv, pasta, in, out);
  ::close(in);
  ::close(out);
  if (para_um_pipe) {
    escoar(tubo[0]);
    ::close(tubo[0]);
  }
  int estado = 0;
  rusage uso{};
  ::wait4(filho, &estado, 0, &uso);
  const double ms = ms_desde(inicio);
  if (!WIFEXITED(estado) || WEXITSTATUS(estado) > 1) falhar("failed: " + argv[0]);
  return {ms, uso.ru_maxrss};
}

/// A shell session driven a line at a time through pipes.
class Sessao {
 public:
  Sessao(const Comando& argv, const fs::path& pasta) {
    int entrada[2], saida[2];
    if (::pipe2(entrada, O_CLOEXEC) != 0 || ::pipe2(saida, O_CLOEXEC) != 0) falhar("pipe");
    filho_ = lancar(argv, pasta, entrada[0], saida[1]);
    ::close(entrada[0]);
    ::close(saida[1]);
    escrita_ = entrada[1];
    leitura_ = saida[0];
  }
  Sessao(const Sessao&) = delete;
  Sessao& operator=(const Sessao&) = delete;
  ~Sessao() {
    if (filho_ <= 0) return;
    ::kill(filho_, SIGKILL);
    ::waitpid(filho_, nullptr, 0);
  }

  /// Reads what the shell writes until it ends with `prompt`.
  void esperar(const std::string& prompt) {
    static char bytes[64 * 1024];
    while (fim_.size() < prompt.size() || fim_.compare(fim_.size() - prompt.size(), prompt.size(), prompt) != 0) {
      const ssize_t n = ::read(leitura_, bytes, sizeof bytes);
      if (n <= 0) falhar("the session ended before its prompt \"" + prompt + "\"; it last wrote: " + fim_);
      fim_.append(bytes, static_cast<std::size_t>(n));
      if (fim_.size() > 4096) fim_.erase(0, fim_.size() - 4096);
    }
    fim_.clear();
  }

  void escrever(const std::string& linhas) {
    if (::write(escrita_, linhas.data(), linhas.size()) != static_cast<ssize_t>(linhas.size())) falhar("write");
  }

  /// From the line written to the prompt that follows its output, in ms.
  double comando(const std::string& linha, const std::string& prompt) {
    const auto inicio = Relogio::now();
    escrever(linha);
    esperar(prompt);
    return ms_desde(inicio);
  }

  /// Ends the session; its peak resident size in KiB.
  long fechar() {
    escrever("sair\n");
    ::close(escrita_);
    escoar(leitura_);
    ::close(leitura_);
    int estado = 0;
    rusage uso{};
    ::wait4(filho_, &estado, 0, &uso);
    filho_ = -1;
    if (!WIFEXITED(estado) || WEXITSTATUS(estado) != 0) falhar("a session did not end well");
    return uso.ru_maxrss;
  }

 private:
  pid_t filho_ = -1;
  int escrita_ = -1;
  int leitura_ = -1;
  /// The last bytes the shell wrote.
  std::string fim_;
};

double mediana(std::vector<double> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

void escrever(const fs::path& caminho, const std::string& texto) {
  std::ofstream(caminho, std::ios::binary) << texto;
}

struct Opcoes {
  std::string quibrel;
  fs::path raiz = "bench-dados";
  int rondas = 7;
  bool gigante = false;
  /// The built web page, whose module is timed under node.
  std::optional<fs::path> sitio;
  /// Where the figures are written as JSON.
  std::optional<fs::path> registo;
};

std::optional<Opcoes> ler_opcoes(int argc, char** argv) {
  if (argc < 2) return std::nullopt;
  Opcoes opcoes;
  opcoes.quibrel = fs::absolute(argv[1]).string();
  for (int i = 2; i < argc; ++i) {
    const std::string a = argv[i];
    const bool com_valor = i + 1 < argc;
    if (a == "--pasta" && com_valor) opcoes.raiz = argv[++i];
    else if (a == "--rondas" && com_valor) opcoes.rondas = std::max(1, std::atoi(argv[++i]));
    else if (a == "--web" && com_valor) opcoes.sitio = fs::absolute(argv[++i]);
    else if (a == "--registo" && com_valor) opcoes.registo = fs::absolute(argv[++i]);
    else if (a == "--gigante") opcoes.gigante = true;
    else return std::nullopt;
  }
  opcoes.raiz = fs::absolute(opcoes.raiz);
  return opcoes;
}

/// A read loop: `ficheiro` read from start to end with read(2), `bytes` at
/// a time; with `memchr`, each read's line ends counted too. In ms.
double ciclo_de_leitura(std::size_t bytes, bool memchr, const fs::path& ficheiro) {
  static std::vector<char> memoria;
  memoria.resize(bytes);
  const auto inicio = Relogio::now();
  const int fd = ::open(ficheiro.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) falhar("cannot open " + ficheiro.string());
  std::size_t linhas = 0;
  for (ssize_t n; (n = ::read(fd, memoria.data(), bytes)) > 0;) {
    if (!memchr) continue;
    const char* fim = memoria.data() + n;
    for (const char* p = memoria.data(); (p = static_cast<const char*>(std::memchr(p, '\n', fim - p))); ++p) ++linhas;
  }
  ::close(fd);
  const double ms = ms_desde(inicio);
  // The count used, so that the search is not left out.
  if (memchr && linhas == 0) falhar(ficheiro.string() + " holds no line");
  return ms;
}

constexpr std::size_t bytes_do_chao = 256 * 1024;

Marcos gerar(const fs::path& pasta, const Tamanho& tamanho, std::size_t bloco_unico = 0) {
  fs::create_directories(pasta);
  std::ofstream saida(pasta / "DISCO.TXT", std::ios::binary);
  Gerador gerador(saida, tamanho);
  Marcos marcos = bloco_unico ? gerador.gerar_bloco_unico(bloco_unico) : gerador.gerar();
  escrever(pasta / "VER.TXT", "Quibrel 1.0\r\nListagem sint\x82" "tica\r\n");
  escrever(pasta / "VAZIO.TXT", "");
  return marcos;
}

struct Listagens {
  Marcos grande;
  Marcos pequena;
};

/// The 206 MB listing, a 2 MB one, and one block of 1,000,000 lines with
/// the bytes DIR writes of it beside it, for cat.
Listagens gerar_listagens(const fs::path& raiz) {
  std::cerr << "a gerar as listagens em " << raiz << " ...\n";
  Listagens listagens{gerar(raiz / "grande", Tamanho{}), {}};
  Tamanho pequeno;
  pequeno.pastas = 4000;
  listagens.pequena = gerar(raiz / "pequena", pequeno);
  constexpr std::size_t linhas_do_bloco = 1000000;
  gerar(raiz / "bloco", Tamanho{}, linhas_do_bloco);
  // What DIR writes of that block is the same listing with LF ends.
  Tamanho lf;
  lf.crlf = false;
  std::ofstream saida(raiz / "bloco" / "esperado.txt", std::ios::binary);
  Gerador(saida, lf).gerar_bloco_unico(linhas_do_bloco);
  return listagens;
}

/// A reference over a file of its folder: a read loop run here, or a
/// program timed less its run over VAZIO.TXT, so that a process's start is
/// not counted.
struct Referencia {
  std::string chave;
  std::string nome;
  /// A read loop of this many bytes at a time, when `comando` is empty.
  std::size_t bytes = bytes_do_chao;
  bool memchr = false;
  /// "{}" stands for the file.
  Comando comando = {};
  std::string ficheiro = "DISCO.TXT";
  bool pipe = false;

  Comando sobre(const std::string& f) const {
    Comando c = comando;
    for (auto& a : c) {
      if (const auto lugar = a.find("{}"); lugar != std::string::npos) a.replace(lugar, 2, f);
    }
    return c;
  }

  /// One run over the file of `pasta`, its cache as `cache` asks.
  double medir(Cache cache, const fs::path& pasta) const {
    if (comando.empty()) {
      preparar(cache, pasta);
      return ciclo_de_leitura(bytes, memchr, pasta / ficheiro);
    }
    const double vazio = correr(sobre("VAZIO.TXT"), pasta, "/dev/null", pipe).ms;
    preparar(cache, pasta);
    return correr(sobre(ficheiro), pasta, "/dev/null", pipe).ms - vazio;
  }
};

/// One row: a command typed at the shell's prompt.
struct Linha {
  std::string chave;
  std::string nome;
  fs::path pasta;
  std::string antes;    // lines the session starts with, not timed
  std::string comando;  // the command timed
  /// The shell's prompt after `antes` and after the command.
  std::string prompt;
  /// Before the session's lines, on the command line.
  Comando opcoes = {};
  /// The reference this row is also held against, besides the read loop.
  std::optional<Referencia> propria = std::nullopt;
  /// Whether the floor is the loop over this row's own file rather than the
  /// big listing's.
  bool chao_proprio = false;
};

std::string cabecalho_de(const std::string& path) { return "Direct\xA2rio de " + path; }

const std::string prompt_da_raiz = "C:\\ > ";

std::vector<Referencia> referencias(const Marcos& grande) {
  return {
      {"ciclo_64k", "read() loop, 64 KiB", 64 * 1024},
      {"ciclo_256k_memchr", "read() loop, 256 KiB, and memchr of every LF", bytes_do_chao, true},
      {"cat", "`cat` of the file", 0, false, {"cat", "{}"}},
      {"wc", "`wc -l` of the file", 0, false, {"wc", "-l", "{}"}},
      {"grep", "`grep -F -c` of the last header", 0, false,
       {"grep", "-F", "-c", cabecalho_de(grande.ultima), "{}"}},
  };
}

/// Whether this quibrel has the extended mode: without it, its row waits.
bool tem_alargado(const Opcoes& opcoes) {
  const fs::path sair = opcoes.raiz / "so_sair";
  escrever(sair, "sair\n");
  const int in = ::open(sair.c_str(), O_RDONLY | O_CLOEXEC);
  const int nada = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
  const pid_t filho = ::fork();
  if (filho == 0) {
    ::dup2(in, STDIN_FILENO);
    ::dup2(nada, STDOUT_FILENO);
    ::dup2(nada, STDERR_FILENO);
    if (::chdir((opcoes.raiz / "pequena").c_str()) != 0) ::_exit(126);
    ::execl(opcoes.quibrel.c_str(), opcoes.quibrel.c_str(), "--alargado", static_cast<char*>(nullptr));
    ::_exit(127);
  }
  ::close(in);
  ::close(nada);
  int estado = 0;
  ::waitpid(filho, &estado, 0);
  return WIFEXITED(estado) && WEXITSTATUS(estado) == 0;
}

std::vector<Linha> linhas_a_medir(const Opcoes& opcoes, const Marcos& grande) {
  const fs::path& raiz = opcoes.raiz;
  const std::string cd_ultima = "cd \\" + grande.ultima.substr(3) + "\n";
  std::vector<Linha> linhas = {
      {"cd_ultimo", "CD to the directory whose header is the last in the file", raiz / "grande", "", cd_ultima,
       grande.ultima + " > "},
      {"cd_inexistente", "CD to a directory the listing does not hold", raiz / "grande", "", "cd NADA\n",
       prompt_da_raiz},
      {"dir_perto_do_fim", "DIR of a small directory near the end", raiz / "grande",
       "cd \\" + grande.perto_do_fim.substr(3) + "\n", "dir\n", grande.perto_do_fim + " > "},
      {"ver", "VER (totals section at the end)", raiz / "grande", "", "ver\n", prompt_da_raiz},
  };
  if (tem_alargado(opcoes)) {
    linhas.push_back({"dir_s_exe", "`DIR /S *.EXE` at the root (`quibrel --alargado`)", raiz / "grande", "",
                      "dir /s *.exe\n", prompt_da_raiz, {"--alargado"}});
  } else {
    std::cerr << "(este quibrel nao tem --alargado: a linha de DIR /S *.EXE fica por medir)\n";
  }
  linhas.push_back({"dir_bloco", "DIR of one block of 1,000,000 lines, into a pipe", raiz / "bloco", "", "dir\n",
                    prompt_da_raiz, {},
                    Referencia{"cat_cat", "`cat | cat` of the bytes DIR writes", 0, false,
                               {"sh", "-c", "cat {} | cat"}, "esperado.txt", true},
                    true});
  return linhas;
}

/// The times of one row or reference, and the ratio of each to the run it
/// is held against, made next to it.
struct Amostras {
  std::vector<double> ms, razoes;

  void por(double tempo, double chao) {
    ms.push_back(tempo);
    razoes.push_back(tempo / chao);
  }
  double tempo() const { return mediana(ms); }
  double razao() const { return mediana(razoes); }
};

/// `medir` and the floor's run next to it, by turns first and second; the
/// floor's time goes to `chao` too.
template <typename Medir>
void em_par(bool chao_primeiro, Medir medir, const std::function<double()>& medir_chao, Amostras& a,
            std::vector<double>& chao) {
  double c = 0, t = 0;
  if (chao_primeiro) c = medir_chao();
  t = medir();
  if (!chao_primeiro) c = medir_chao();
  a.por(t, c);
  chao.push_back(c);
}

/// What one state of the cache measured.
struct Medicao {
  std::vector<Amostras> linhas;
  std::vector<long> rss_kb;
  std::vector<Amostras> proprias;
  /// The floor over each row's own file, where it is not the big listing.
  std::vector<std::vector<double>> chaos_proprios;
  std::vector<Amostras> referencias;
  /// Every run of the floor over the big listing.
  std::vector<double> chao;
  /// Bytes the folder's disk gave during one run of the floor, the least
  /// of those asked for (0 where the system does not say).
  double do_disco = 0;
};

/// A session for `l`, at the prompt its commands are typed at.
std::unique_ptr<Sessao> abrir_sessao(const Comando& programa, const Linha& l) {
  Comando argv = programa;
  argv.insert(argv.end(), l.opcoes.begin(), l.opcoes.end());
  auto s = std::make_unique<Sessao>(argv, l.pasta);
  s->esperar(prompt_da_raiz);
  if (!l.antes.empty()) {
    s->escrever(l.antes);
    s->esperar(l.prompt);
  }
  return s;
}

/// Each round runs every row in a session of its own, `vezes` commands,
/// then every reference; by turns the references come first, so that
/// neither always meets a warmer machine. A cold cache drops the file's
/// pages before every run, the shell's commands too.
Medicao medir(Cache cache, const std::string& quibrel, const std::vector<Linha>& linhas,
              const std::vector<Referencia>& refs, const fs::path& grande, int rondas, int vezes) {
  Medicao m;
  m.linhas.resize(linhas.size());
  m.rss_kb.resize(linhas.size());
  m.proprias.resize(linhas.size());
  m.chaos_proprios.resize(linhas.size());
  m.referencias.resize(refs.size());
  const Referencia chao{"ciclo_256k", "read() loop, 256 KiB"};
  std::optional<double> do_disco;
  const auto medir_chao = [&] {
    const auto antes = bytes_lidos_do_disco(grande);
    const double ms = chao.medir(cache, grande);
    if (const auto depois = bytes_lidos_do_disco(grande); antes && depois) {
      do_disco = std::min(do_disco.value_or(*depois - *antes), *depois - *antes);
    }
    return ms;
  };
  for (int r = 0; r < rondas; ++r) {
    auto medir_programa = [&] {
      for (std::size_t i = 0; i < linhas.size(); ++i) {
        const Linha& l = linhas[i];
        const auto sessao = abrir_sessao({quibrel}, l);
        std::vector<double>& chaos = l.chao_proprio ? m.chaos_proprios[i] : m.chao;
        const std::function<double()> chao_da_linha =
            l.chao_proprio ? std::function<double()>([&] { return chao.medir(cache, l.pasta); }) : medir_chao;
        for (int k = 0; k < vezes; ++k) {
          const auto comando = [&] {
            preparar(cache, l.pasta);
            return sessao->comando(l.comando, l.prompt);
          };
          em_par((r + k) % 2 == 0, comando, chao_da_linha, m.linhas[i], chaos);
          // The row's own reference, the command's time against it.
          if (l.propria) {
            m.proprias[i].ms.push_back(l.propria->medir(cache, l.pasta));
            m.proprias[i].razoes.push_back(m.linhas[i].ms.back() / m.proprias[i].ms.back());
          }
        }
        m.rss_kb[i] = std::max(m.rss_kb[i], sessao->fechar());
      }
    };
    auto medir_referencias = [&] {
      for (std::size_t i = 0; i < refs.size(); ++i) {
        em_par(r % 2 == 0, [&] { return refs[i].medir(cache, grande); }, medir_chao, m.referencias[i], m.chao);
      }
    };
    if (r % 2 == 0) {
      medir_programa();
      medir_referencias();
    } else {
      medir_referencias();
      medir_programa();
    }
  }
  m.do_disco = do_disco.value_or(0);
  return m;
}

/// The web build's module and the native program, a session of each open
/// at once for every row, their commands by turns: each of the module's
/// times is paired with the native one next to it.
std::vector<Amostras> medir_web(const Comando& node, const std::string& quibrel, const std::vector<Linha>& linhas,
                                int rondas, int vezes) {
  std::vector<Amostras> web(linhas.size());
  for (int r = 0; r < rondas; ++r) {
    for (std::size_t i = 0; i < linhas.size(); ++i) {
      const Linha& l = linhas[i];
      const auto modulo = abrir_sessao(node, l);
      const auto nativa = abrir_sessao({quibrel}, l);
      std::vector<double> nada;
      for (int k = 0; k < vezes; ++k) {
        em_par((r + k) % 2 == 0, [&] { return modulo->comando(l.comando, l.prompt); },
               [&] { return nativa->comando(l.comando, l.prompt); }, web[i], nada);
      }
      modulo->fechar();
      nativa->fechar();
    }
  }
  return web;
}

/// The figures, as the JSON record keeps them: one object of dotted keys,
/// each a number, as the docs' figure markers name them.
class Registo {
 public:
  void por(const std::string& chave, double valor) { valores_[chave] = valor; }

  /// The figures of the record at `caminho`, as json() wrote them, whose
  /// keys start with `prefixo`: those this run did not measure.
  void manter(const fs::path& caminho, const std::string& prefixo) {
    std::ifstream antigo(caminho);
    for (std::string linha; std::getline(antigo, linha);) {
      const auto aspa = linha.find('"');
      const auto fim = linha.find("\": ", aspa + 1);
      if (aspa == std::string::npos || fim == std::string::npos) continue;
      const std::string chave = linha.substr(aspa + 1, fim - aspa - 1);
      if (chave.starts_with(prefixo)) valores_[chave] = std::strtod(linha.c_str() + fim + 3, nullptr);
    }
  }

  std::string json() const {
    std::string texto = "{";
    for (const auto& [chave, valor] : valores_) {
      char numero[64];
      std::snprintf(numero, sizeof numero, "%.6g", valor);
      texto += (texto.size() > 1 ? ",\n  \"" : "\n  \"") + chave + "\": " + numero;
    }
    return texto + "\n}\n";
  }

 private:
  std::map<std::string, double> valores_;
};

/// A state's key in the record and its name in the tables.
struct NomesDoEstado {
  std::string chave;
  std::string nome;
};
NomesDoEstado nomes_do_estado(Cache cache) {
  switch (cache) {
    case Cache::quente: return {"quente", "just written (in the page cache)"};
    case Cache::fria: return {"fria", "read back after its pages were dropped"};
    case Cache::lida: return {"lida", "in the page cache after a read from the disk"};
  }
  return {};
}

/// Prints one state's tables and puts its figures in the record.
void relatar_nativa(Cache cache, const std::vector<Linha>& linhas, const std::vector<Referencia>& refs,
                    const Medicao& m, Registo& registo) {
  const auto [estado, nome] = nomes_do_estado(cache);
  const double chao = mediana(m.chao);
  std::printf("\nThe file %s: references\n\n| reference | ms | to the 256 KiB loop |\n|---|---|---|\n",
              nome.c_str());
  std::printf("| read() loop, 256 KiB | %.1f | 1.00 |\n", chao);
  registo.por(estado + ".referencias.ciclo_256k.ms", chao);
  registo.por(estado + ".referencias.ciclo_256k.razao", 1);
  registo.por(estado + ".do_disco_mb", m.do_disco / 1e6);
  for (std::size_t i = 0; i < refs.size(); ++i) {
    const Amostras& a = m.referencias[i];
    std::printf("| %s | %.1f | %.2f |\n", refs[i].nome.c_str(), a.tempo(), a.razao());
    registo.por(estado + ".referencias." + refs[i].chave + ".ms", a.tempo());
    registo.por(estado + ".referencias." + refs[i].chave + ".razao", a.razao());
  }
  std::printf("(the disk gave %.0f MB to a run of the floor)\n", m.do_disco / 1e6);
  std::printf("\nThe file %s: quibrel\n\n| command | ms | to the 256 KiB loop | peak RSS (KiB) |\n|---|---|---|---|\n",
              nome.c_str());
  for (std::size_t i = 0; i < linhas.size(); ++i) {
    const Amostras& a = m.linhas[i];
    const std::string chave = estado + ".comandos." + linhas[i].chave;
    std::printf("| %s | %.1f | %.2f | %ld |\n", linhas[i].nome.c_str(), a.tempo(), a.razao(), m.rss_kb[i]);
    registo.por(chave + ".ms", a.tempo());
    registo.por(chave + ".razao", a.razao());
    if (linhas[i].chao_proprio) {
      const double proprio = mediana(m.chaos_proprios[i]);
      std::printf("| (read() loop, 256 KiB, of its own file) | %.1f | | |\n", proprio);
      registo.por(chave + ".ciclo_256k.ms", proprio);
    }
    registo.por(chave + ".rss_kib", static_cast<double>(m.rss_kb[i]));
    if (const auto& propria = linhas[i].propria) {
      const Amostras& p = m.proprias[i];
      std::printf("| (%s) | %.1f | against it: %.2f | |\n", propria->nome.c_str(), p.tempo(), p.razao());
      registo.por(chave + "." + propria->chave + ".ms", p.tempo());
      registo.por(chave + "." + propria->chave + ".razao", p.razao());
    }
  }
}

void relatar_web(const std::vector<Linha>& linhas, const std::vector<Amostras>& web, Registo& registo) {
  std::printf("\nThe web build's module under node against the native program, the file in the page cache after a read from the disk\n\n");
  std::printf("| command | wasm under node (ms) | ratio to the native program |\n|---|---|---|\n");
  for (std::size_t i = 0; i < linhas.size(); ++i) {
    std::printf("| %s | %.1f | %.2f |\n", linhas[i].nome.c_str(), web[i].tempo(), web[i].razao());
    registo.por("web." + linhas[i].chave + ".ms", web[i].tempo());
    registo.por("web." + linhas[i].chave + ".razao", web[i].razao());
  }
}

/// Peak memory of whole sessions that use every disk command.
void medir_memoria(const Opcoes& opcoes, const Listagens& listagens, Registo& registo) {
  const fs::path guiao = opcoes.raiz / "sessao_completa";
  escrever(guiao, "cd \\" + listagens.grande.ultima.substr(3) + "\ndir\ncd NADA\nver\ndir /p\n\ncd \\\ndir\nsair\n");
  struct Memoria {
    std::string chave;
    std::string nome;
    fs::path pasta;
    std::size_t bytes;
  };
  std::vector<Memoria> memorias = {{"pequena", "2 MB listing", opcoes.raiz / "pequena", listagens.pequena.bytes},
                                   {"grande", "206 MB listing", opcoes.raiz / "grande", listagens.grande.bytes}};
  if (opcoes.gigante) {
    Tamanho t;
    t.pastas = 4000000;
    std::cerr << "a gerar a listagem de 2 GB ...\n";
    const Marcos g = gerar(opcoes.raiz / "gigante", t);
    memorias.push_back({"gigante", "2 GB listing", opcoes.raiz / "gigante", g.bytes});
  }
  std::printf("\n| whole session (CD, DIR, VER, DIR /P) | bytes | peak RSS (KiB) |\n|---|---|---|\n");
  for (const Memoria& m : memorias) {
    long rss = 0;
    for (int r = 0; r < 3; ++r) rss = std::max(rss, correr({opcoes.quibrel}, m.pasta, guiao, false).rss_kb);
    std::printf("| %s | %zu | %ld |\n", m.nome.c_str(), m.bytes, rss);
    registo.por("memoria." + m.chave + ".bytes", static_cast<double>(m.bytes));
    registo.por("memoria." + m.chave + ".rss_kib", static_cast<double>(rss));
  }
}

int comparar(const Opcoes& opcoes) {
  const Listagens listagens = gerar_listagens(opcoes.raiz);
  const std::vector<Linha> linhas = linhas_a_medir(opcoes, listagens.grande);
  const std::vector<Referencia> refs = referencias(listagens.grande);
  const fs::path grande = opcoes.raiz / "grande";
  Registo registo;
  registo.por("rondas", opcoes.rondas);
  registo.por("nucleos", std::thread::hardware_concurrency());
  registo.por("memoria.grande.bytes", static_cast<double>(listagens.grande.bytes));
  constexpr int vezes = 5;
  registo.por("vezes", vezes);

  // Just written: on the disk too, so that the kernel is not writing them back as they are timed.
  for (const fs::path& pasta : {grande, opcoes.raiz / "bloco"}) sincronizar(pasta);
  std::cerr << "a medir com a cache quente (" << opcoes.rondas << " rondas) ...\n";
  const Medicao quente = medir(Cache::quente, opcoes.quibrel, linhas, refs, grande, opcoes.rondas, vezes);
  std::printf("quibrel against the floor and the references, %d rounds of %d commands, medians; %u cores\n",
              opcoes.rondas, vezes, std::thread::hardware_concurrency());
  relatar_nativa(Cache::quente, linhas, refs, quente, registo);

  // Reads from the disk move more from run to run: twice the rounds.
  const int rondas_frias = 2 * opcoes.rondas;
  std::cerr << "a medir com a cache fria (" << rondas_frias << " rondas) ...\n";
  registo.por("rondas_frias", rondas_frias);
  const Medicao fria = medir(Cache::fria, opcoes.quibrel, linhas, refs, grande, rondas_frias, vezes);
  relatar_nativa(Cache::fria, linhas, refs, fria, registo);

  // Read from the disk once, then cached: as a listing is after its first command.
  for (const fs::path& pasta : {grande, opcoes.raiz / "bloco"}) {
    despejar(pasta);
    correr({"sh", "-c", "cat * > /dev/null"}, pasta, "/dev/null", false);
  }
  std::cerr << "a medir com a cache depois de uma leitura (" << opcoes.rondas << " rondas) ...\n";
  const Medicao lida = medir(Cache::lida, opcoes.quibrel, linhas, refs, grande, opcoes.rondas, vezes);
  relatar_nativa(Cache::lida, linhas, refs, lida, registo);

  if (opcoes.sitio) {
    std::cerr << "a medir o modulo WebAssembly no node ...\n";
    const Comando node = {"node", QUIBREL_CORRER_WASM, opcoes.sitio->string()};
    relatar_web(linhas, medir_web(node, opcoes.quibrel, linhas, opcoes.rondas, vezes), registo);
  } else if (opcoes.registo) {
    std::cerr << "(sem --web: as figuras do modulo WebAssembly ficam as do registo anterior)\n";
    registo.manter(*opcoes.registo, "web.");
  }
  medir_memoria(opcoes, listagens, registo);
  if (opcoes.registo) {
    fs::create_directories(opcoes.registo->parent_path());
    escrever(*opcoes.registo, registo.json());
    std::cerr << "registo escrito em " << *opcoes.registo << "\n";
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const auto opcoes = ler_opcoes(argc, argv);
  if (!opcoes) {
    std::cerr << "uso: comparar QUIBREL [--pasta P] [--rondas R] [--gigante] [--web SITIO] [--registo JSON]\n";
    return 2;
  }
  return comparar(*opcoes);
}
