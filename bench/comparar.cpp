// comparar QUIBREL [--pasta P] [--rondas R] [--gigante] [--web SITIO] [--registo JSON]
// Builds synthetic listings in P, then times quibrel's commands against the
// floor (a plain read() loop of the same file, 64 KiB and 256 KiB at a
// time) and against cat, wc -l and grep over the same files, alternating
// them, in both states of the page cache: the file just written (its pages
// cached) and the file read back after its pages were dropped. Prints the
// tables, and with --registo writes the figures as JSON, for the docs.
// With --web, the web build's module under node against the native program.
// The shell waits 1 s at start-up, so a command's time is that of a session
// with K such commands less that of a session without them, divided by K;
// a reference's time is its run over the file less its run over an empty
// file, so that neither counts a process's start.
//
// comparar --ler BYTES [--memchr] FICHEIRO is the read loop itself.

#include <fcntl.h>
#include <sys/resource.h>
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
#include <map>
#include <optional>
#include <sstream>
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

struct Medida {
  double ms;
  long rss_kb;
};

/// The page cache's two states a reader meets.
enum class Cache { quente, fria };

/// Drops the cached pages of every file of `pasta`, once they are on the
/// disk: the next read of them comes from the disk.
void despejar(const fs::path& pasta) {
  for (const auto& entrada : fs::directory_iterator(pasta)) {
    if (!entrada.is_regular_file()) continue;
    const int fd = ::open(entrada.path().c_str(), O_RDONLY);
    if (fd < 0) continue;
    ::fdatasync(fd);
    ::posix_fadvise(fd, 0, 0, POSIX_FADV_DONTNEED);
    ::close(fd);
  }
}

/// Runs `argv` in `pasta` with `entrada` as standard input; its output goes
/// into a pipe that this process drains, or to /dev/null.
Medida correr(const Comando& argv, const fs::path& pasta, const fs::path& entrada, bool para_um_pipe) {
  int tubo[2] = {-1, -1};
  if (para_um_pipe && ::pipe(tubo) != 0) std::exit(1);
  const auto inicio = std::chrono::steady_clock::now();
  const pid_t filho = ::fork();
  if (filho == 0) {
    if (::chdir(pasta.c_str()) != 0) ::_exit(126);
    const int in = ::open(entrada.c_str(), O_RDONLY);
    const int out = para_um_pipe ? tubo[1] : ::open("/dev/null", O_WRONLY);
    if (in < 0 || out < 0) ::_exit(126);
    ::dup2(in, STDIN_FILENO);
    ::dup2(out, STDOUT_FILENO);
    if (para_um_pipe) ::close(tubo[0]);
    std::vector<char*> args;
    for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    ::setenv("LC_ALL", "C", 1);
    ::execvp(args[0], args.data());
    ::_exit(127);
  }
  if (para_um_pipe) {
    ::close(tubo[1]);
    static char lixo[64 * 1024];
    while (::read(tubo[0], lixo, sizeof lixo) > 0) {
    }
    ::close(tubo[0]);
  }
  int estado = 0;
  rusage uso{};
  ::wait4(filho, &estado, 0, &uso);
  const auto fim = std::chrono::steady_clock::now();
  if (!WIFEXITED(estado) || WEXITSTATUS(estado) > 1) {
    std::cerr << "falhou: " << argv[0] << "\n";
    std::exit(1);
  }
  return {std::chrono::duration<double, std::milli>(fim - inicio).count(), uso.ru_maxrss};
}

/// The same run, after dropping the folder's cached pages when `cache` is cold.
Medida correr_em(Cache cache, const Comando& argv, const fs::path& pasta, const fs::path& entrada,
                 bool para_um_pipe) {
  if (cache == Cache::fria) despejar(pasta);
  return correr(argv, pasta, entrada, para_um_pipe);
}

/// A reference's run, cold after the pause the shell's start-up makes
/// before its command reads: on the machines measured, a read from the
/// disk after a second of rest costs several times one made at once, and
/// that is the read a command meets.
Medida correr_referencia(Cache cache, const Comando& argv, const fs::path& pasta, bool para_um_pipe) {
  if (cache == Cache::fria) {
    despejar(pasta);
    std::this_thread::sleep_for(std::chrono::seconds(1));
  }
  return correr(argv, pasta, "/dev/null", para_um_pipe);
}

double mediana(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

void escrever(const fs::path& caminho, const std::string& texto) {
  std::ofstream(caminho, std::ios::binary) << texto;
}

std::string repetir(const std::string& linha, int vezes) {
  std::string texto;
  for (int i = 0; i < vezes; ++i) texto += linha;
  return texto;
}

struct Opcoes {
  std::string quibrel;
  /// This program, which holds the read loop.
  std::string comparar;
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
  opcoes.comparar = fs::read_symlink("/proc/self/exe").string();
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

/// The floor: `ficheiro` read from start to end with read(2), `bytes` at a
/// time; with `memchr`, each read's line ends counted too.
int ciclo_de_leitura(std::size_t bytes, bool memchr, const char* ficheiro) {
  std::vector<char> memoria(bytes);
  const int fd = ::open(ficheiro, O_RDONLY);
  if (fd < 0) return 2;
  std::size_t linhas = 0;
  for (ssize_t n; (n = ::read(fd, memoria.data(), memoria.size())) > 0;) {
    if (!memchr) continue;
    const char* fim = memoria.data() + n;
    for (const char* p = memoria.data(); (p = static_cast<const char*>(std::memchr(p, '\n', fim - p))); ++p) ++linhas;
  }
  ::close(fd);
  // So that the count is not left out as unused.
  return linhas == 1 ? 1 : 0;
}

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

/// A reference: a program over a file, timed less its run over VAZIO.TXT.
struct Referencia {
  std::string chave;
  std::string nome;
  /// "{}" stands for the file.
  Comando comando;
  std::string ficheiro = "DISCO.TXT";
  bool pipe = false;

  Comando sobre(const std::string& f) const {
    Comando c = comando;
    for (auto& a : c) {
      if (const auto lugar = a.find("{}"); lugar != std::string::npos) a.replace(lugar, 2, f);
    }
    return c;
  }
};

/// One row: a session with the command timed against one without it.
struct Linha {
  std::string chave;
  std::string nome;
  fs::path pasta;
  std::string antes;    // lines both sessions start with
  std::string comando;  // the command timed
  /// Before the session's lines, on the command line.
  Comando opcoes = {};
  bool pipe = false;
  /// The reference this row is also held against, besides the read loop.
  std::optional<Referencia> propria = std::nullopt;
  /// The floor over this row's own file, when it is not the big listing.
  std::optional<Referencia> chao = std::nullopt;
};

std::string cabecalho_de(const std::string& path) { return "Direct\xA2rio de " + path; }

std::vector<Referencia> referencias(const Opcoes& opcoes, const Marcos& grande) {
  return {
      {"ciclo_64k", "read() loop, 64 KiB", {opcoes.comparar, "--ler", "65536", "{}"}},
      {"ciclo_256k", "read() loop, 256 KiB", {opcoes.comparar, "--ler", "262144", "{}"}},
      {"ciclo_256k_memchr", "read() loop, 256 KiB, and memchr of every LF",
       {opcoes.comparar, "--ler", "262144", "--memchr", "{}"}},
      {"cat", "`cat` of the file", {"cat", "{}"}},
      {"wc", "`wc -l` of the file", {"wc", "-l", "{}"}},
      {"grep", "`grep -F -c` of the last header", {"grep", "-F", "-c", cabecalho_de(grande.ultima), "{}"}},
  };
}

/// Whether this quibrel has the extended mode: without it, its row waits.
bool tem_alargado(const Opcoes& opcoes) {
  const fs::path sair = opcoes.raiz / "so_sair";
  escrever(sair, "sair\n");
  const pid_t filho = ::fork();
  if (filho == 0) {
    const int in = ::open(sair.c_str(), O_RDONLY);
    const int nada = ::open("/dev/null", O_WRONLY);
    ::dup2(in, STDIN_FILENO);
    ::dup2(nada, STDOUT_FILENO);
    ::dup2(nada, STDERR_FILENO);
    if (::chdir((opcoes.raiz / "pequena").c_str()) != 0) ::_exit(126);
    ::execl(opcoes.quibrel.c_str(), opcoes.quibrel.c_str(), "--alargado", static_cast<char*>(nullptr));
    ::_exit(127);
  }
  int estado = 0;
  ::waitpid(filho, &estado, 0);
  return WIFEXITED(estado) && WEXITSTATUS(estado) == 0;
}

std::vector<Linha> linhas_a_medir(const Opcoes& opcoes, const Marcos& grande) {
  const fs::path& raiz = opcoes.raiz;
  const std::string cd_ultima = "cd \\" + grande.ultima.substr(3) + "\n";
  std::vector<Linha> linhas = {
      {"cd_ultimo", "CD to the directory whose header is the last in the file", raiz / "grande", "", cd_ultima},
      {"cd_inexistente", "CD to a directory the listing does not hold", raiz / "grande", "", "cd NADA\n"},
      {"dir_perto_do_fim", "DIR of a small directory near the end", raiz / "grande",
       "cd \\" + grande.perto_do_fim.substr(3) + "\n", "dir\n"},
      {"ver", "VER (totals section at the end)", raiz / "grande", "", "ver\n"},
  };
  if (tem_alargado(opcoes)) {
    linhas.push_back({"dir_s_exe", "`DIR /S *.EXE` at the root (`quibrel --alargado`)", raiz / "grande", "",
                      "dir /s *.exe\n", {"--alargado"}});
  } else {
    std::cerr << "(este quibrel nao tem --alargado: a linha de DIR /S *.EXE fica por medir)\n";
  }
  linhas.push_back({"dir_bloco", "DIR of one block of 1,000,000 lines, into a pipe", raiz / "bloco", "", "dir\n",
                    {}, true,
                    Referencia{"cat_cat", "`cat | cat` of the bytes DIR writes", {"sh", "-c", "cat {} | cat"},
                               "esperado.txt", true},
                    Referencia{"ciclo_256k", "read() loop, 256 KiB, of its own file",
                               {opcoes.comparar, "--ler", "262144", "{}"}}});
  return linhas;
}

/// The two scripts of each row, for a program that runs `vezes` commands.
struct Guioes {
  fs::path base;
  fs::path com_comandos;
};

std::vector<Guioes> escrever_guioes(const fs::path& raiz, const std::vector<Linha>& linhas, int vezes) {
  std::vector<Guioes> guioes;
  for (std::size_t i = 0; i < linhas.size(); ++i) {
    const Linha& l = linhas[i];
    const std::string sufixo = std::to_string(i) + "_" + std::to_string(vezes);
    Guioes g{raiz / ("base" + sufixo), raiz / ("guiao" + sufixo)};
    escrever(g.base, l.antes + "sair\n");
    escrever(g.com_comandos, l.antes + repetir(l.comando, vezes) + "sair\n");
    guioes.push_back(g);
  }
  return guioes;
}

/// What one row's rounds measured.
struct Tempos {
  std::vector<double> sessao, base;
  long rss_kb = 0;

  double por_comando(int vezes) const { return (mediana(sessao) - mediana(base)) / vezes; }
};

/// A reference's runs over its file and over the empty file.
struct TemposDeReferencia {
  std::vector<double> cheio, vazio;
  double ms() const { return mediana(cheio) - mediana(vazio); }
};

/// Times one reference once, in `pasta`.
void medir_referencia(Cache cache, const Referencia& r, const fs::path& pasta, TemposDeReferencia& t) {
  t.cheio.push_back(correr_referencia(cache, r.sobre(r.ficheiro), pasta, r.pipe).ms);
  t.vazio.push_back(correr_referencia(cache, r.sobre("VAZIO.TXT"), pasta, r.pipe).ms);
}

/// What one state of the cache measured.
struct Medicao {
  std::vector<Tempos> linhas;
  std::vector<TemposDeReferencia> proprias;
  std::vector<TemposDeReferencia> chaos;
  std::vector<TemposDeReferencia> referencias;
  /// Commands per session.
  int vezes = 1;
};

/// Each round runs every row once, then every reference; by turns the
/// references come first, so that neither always meets a warmer machine.
/// A cold cache drops the pages before every run, and then a session holds
/// one command: a second would read what the first brought in.
Medicao medir(Cache cache, const Comando& programa, const std::vector<Linha>& linhas,
              const std::vector<Referencia>& refs, const fs::path& pasta_das_refs, int rondas, int vezes,
              const fs::path& raiz, bool com_referencias) {
  Medicao m;
  m.vezes = vezes;
  m.linhas.resize(linhas.size());
  m.proprias.resize(linhas.size());
  m.chaos.resize(linhas.size());
  m.referencias.resize(refs.size());
  const auto guioes = escrever_guioes(raiz, linhas, vezes);
  for (int r = 0; r < rondas; ++r) {
    auto medir_programa = [&] {
      for (std::size_t i = 0; i < linhas.size(); ++i) {
        const Linha& l = linhas[i];
        Comando argv = programa;
        argv.insert(argv.end(), l.opcoes.begin(), l.opcoes.end());
        const Medida s = correr_em(cache, argv, l.pasta, guioes[i].com_comandos, l.pipe);
        m.linhas[i].sessao.push_back(s.ms);
        m.linhas[i].rss_kb = std::max(m.linhas[i].rss_kb, s.rss_kb);
        m.linhas[i].base.push_back(correr_em(cache, argv, l.pasta, guioes[i].base, l.pipe).ms);
      }
    };
    auto medir_referencias = [&] {
      if (!com_referencias) return;
      for (std::size_t i = 0; i < refs.size(); ++i) medir_referencia(cache, refs[i], pasta_das_refs, m.referencias[i]);
      for (std::size_t i = 0; i < linhas.size(); ++i) {
        if (linhas[i].propria) medir_referencia(cache, *linhas[i].propria, linhas[i].pasta, m.proprias[i]);
        if (linhas[i].chao) medir_referencia(cache, *linhas[i].chao, linhas[i].pasta, m.chaos[i]);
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
  return m;
}

/// The figures, as the JSON record keeps them: one object of dotted keys,
/// each a number, as the docs' figure markers name them.
class Registo {
 public:
  void por(const std::string& chave, double valor) { valores_[chave] = valor; }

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

std::string nome_do_estado(Cache cache) {
  return cache == Cache::quente ? "just written (in the page cache)" : "read back after its pages were dropped";
}
std::string chave_do_estado(Cache cache) { return cache == Cache::quente ? "quente" : "fria"; }

/// Prints one state's tables and puts its figures in the record.
void relatar_nativa(Cache cache, const std::vector<Linha>& linhas, const std::vector<Referencia>& refs,
                    const Medicao& m, Registo& registo) {
  const std::string estado = chave_do_estado(cache);
  double chao = 0;
  for (std::size_t i = 0; i < refs.size(); ++i) {
    if (refs[i].chave == "ciclo_256k") chao = m.referencias[i].ms();
  }
  std::printf("\nThe file %s: references\n\n| reference | ms | to the 256 KiB loop |\n|---|---|---|\n",
              nome_do_estado(cache).c_str());
  for (std::size_t i = 0; i < refs.size(); ++i) {
    const double ms = m.referencias[i].ms();
    std::printf("| %s | %.1f | %.2f |\n", refs[i].nome.c_str(), ms, ms / chao);
    registo.por(estado + ".referencias." + refs[i].chave + ".ms", ms);
    registo.por(estado + ".referencias." + refs[i].chave + ".razao", ms / chao);
  }
  std::printf("\nThe file %s: quibrel\n\n| command | ms | to the 256 KiB loop | peak RSS (KiB) |\n|---|---|---|---|\n",
              nome_do_estado(cache).c_str());
  for (std::size_t i = 0; i < linhas.size(); ++i) {
    const double ms = m.linhas[i].por_comando(m.vezes);
    const std::string chave = estado + ".comandos." + linhas[i].chave;
    const double chao_da_linha = linhas[i].chao ? m.chaos[i].ms() : chao;
    std::printf("| %s | %.1f | %.2f | %ld |\n", linhas[i].nome.c_str(), ms, ms / chao_da_linha, m.linhas[i].rss_kb);
    registo.por(chave + ".ms", ms);
    registo.por(chave + ".razao", ms / chao_da_linha);
    if (linhas[i].chao) {
      std::printf("| (%s) | %.1f | | |\n", linhas[i].chao->nome.c_str(), chao_da_linha);
      registo.por(chave + ".ciclo_256k.ms", chao_da_linha);
    }
    registo.por(chave + ".rss_kib", static_cast<double>(m.linhas[i].rss_kb));
    if (const auto& propria = linhas[i].propria) {
      const double ref = m.proprias[i].ms();
      std::printf("| (%s) | %.1f | against it: %.2f | |\n", propria->nome.c_str(), ref, ms / ref);
      registo.por(chave + "." + propria->chave + ".ms", ref);
      registo.por(chave + "." + propria->chave + ".razao", ms / ref);
    }
  }
}

void relatar_web(const std::vector<Linha>& web_linhas, const Medicao& web, const std::vector<Linha>& linhas,
                 const Medicao& nativa, Registo& registo) {
  std::printf("\nThe web build's module under node against the native program, file in the page cache\n\n");
  std::printf("| command | wasm under node (ms) | native (ms) | ratio |\n|---|---|---|---|\n");
  for (std::size_t i = 0; i < web_linhas.size(); ++i) {
    const double w = web.linhas[i].por_comando(web.vezes);
    double n = 0;
    for (std::size_t j = 0; j < linhas.size(); ++j) {
      if (linhas[j].chave == web_linhas[i].chave) n = nativa.linhas[j].por_comando(nativa.vezes);
    }
    std::printf("| %s | %.1f | %.1f | %.2f |\n", web_linhas[i].nome.c_str(), w, n, w / n);
    registo.por("web." + web_linhas[i].chave + ".ms", w);
    registo.por("web." + web_linhas[i].chave + ".razao", w / n);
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
  const std::vector<Referencia> refs = referencias(opcoes, listagens.grande);
  const fs::path grande = opcoes.raiz / "grande";
  Registo registo;
  registo.por("rondas", opcoes.rondas);
  registo.por("nucleos", std::thread::hardware_concurrency());
  registo.por("memoria.grande.bytes", static_cast<double>(listagens.grande.bytes));

  // Just written: into the page cache first.
  correr({"cat", "DISCO.TXT"}, grande, "/dev/null", false);
  correr({"cat", "DISCO.TXT", "esperado.txt"}, opcoes.raiz / "bloco", "/dev/null", false);
  std::cerr << "a medir com a cache quente (" << opcoes.rondas << " rondas) ...\n";
  // Node's start-up and its copy of the listing move more than a native
  // start-up does: more commands per session keep its share small.
  constexpr int vezes = 5;
  constexpr int vezes_web = 20;
  const Medicao quente =
      medir(Cache::quente, {opcoes.quibrel}, linhas, refs, grande, opcoes.rondas, vezes, opcoes.raiz, true);
  std::printf("quibrel against the floor and the references, %d alternated rounds, medians; %u cores\n",
              opcoes.rondas, std::thread::hardware_concurrency());
  relatar_nativa(Cache::quente, linhas, refs, quente, registo);

  // Reads from the disk move more from run to run: twice the rounds.
  const int rondas_frias = 2 * opcoes.rondas;
  std::cerr << "a medir com a cache fria (" << rondas_frias << " rondas) ...\n";
  registo.por("rondas_frias", rondas_frias);
  const Medicao fria =
      medir(Cache::fria, {opcoes.quibrel}, linhas, refs, grande, rondas_frias, 1, opcoes.raiz, true);
  relatar_nativa(Cache::fria, linhas, refs, fria, registo);

  if (opcoes.sitio) {
    std::cerr << "a medir o modulo WebAssembly no node ...\n";
    const Comando node = {"node", QUIBREL_CORRER_WASM, opcoes.sitio->string()};
    // The page's options are the page's own: rows that need one are left to it.
    std::vector<Linha> web_linhas;
    for (const Linha& l : linhas) {
      if (l.opcoes.empty()) web_linhas.push_back(l);
    }
    const Medicao web =
        medir(Cache::quente, node, web_linhas, refs, grande, opcoes.rondas, vezes_web, opcoes.raiz, false);
    relatar_web(web_linhas, web, linhas, quente, registo);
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
  if (argc >= 4 && std::strcmp(argv[1], "--ler") == 0) {
    const bool com_memchr = argc >= 5 && std::strcmp(argv[3], "--memchr") == 0;
    return ciclo_de_leitura(std::strtoull(argv[2], nullptr, 10), com_memchr, argv[argc - 1]);
  }
  const auto opcoes = ler_opcoes(argc, argv);
  if (!opcoes) {
    std::cerr << "uso: comparar QUIBREL [--pasta P] [--rondas R] [--gigante] [--web SITIO] [--registo JSON]\n"
                 "     comparar --ler BYTES [--memchr] FICHEIRO\n";
    return 2;
  }
  return comparar(*opcoes);
}
