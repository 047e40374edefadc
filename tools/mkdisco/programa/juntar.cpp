#include "programa/juntar.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <memory>
#include <optional>
#include <utility>

#include "comum/erro_fatal.h"
#include "ficheiros/fonte_descritor.h"
#include "ficheiros/leitor_texto.h"
#include "listagem/caixa.h"
#include "listagem/listagem.h"
#include "comum/mensagens.h"
#include "imagem/escritor.h"
#include "texto/cp860.h"

namespace quibrel::mkdisco {

namespace {

/// What a disk's listing adds to the shelf's totals.
struct Totais {
  std::uint64_t ficheiros = 0;
  std::uint64_t bytes = 0;
  std::uint64_t pastas = 0;
  std::uint64_t livres = 0;
  bool lidos = false;
};

int abrir_para_ler(const std::string& caminho) { return open(caminho.c_str(), O_RDONLY | O_CLOEXEC); }

/// What a DISCO of the command line is.
enum class Tipo { imagem, captura, pasta };

/// Throws ErroFatal for what is none of the three.
Tipo tipo_de(const std::string& origem) {
  struct stat dados {};
  if (stat(origem.c_str(), &dados) != 0) throw ErroFatal(mensagens::nao_abre(origem, errno));
  if (S_ISREG(dados.st_mode)) return Tipo::captura;
  if (!S_ISDIR(dados.st_mode)) throw ErroFatal(mensagens::nao_abre(origem, EINVAL));
  const std::string disco = origem + "/" + std::string(nome_disco);
  return stat(disco.c_str(), &dados) == 0 && S_ISREG(dados.st_mode) ? Tipo::imagem : Tipo::pasta;
}

/// The three files of the picture in `pasta`.
DiscoDaEstante abrir_imagem(const std::string& origem, const std::string& pasta) {
  const std::string disco = pasta + "/" + std::string(nome_disco);
  DescritorProprio principal(abrir_para_ler(disco));
  if (principal.descritor() < 0) throw ErroFatal(mensagens::nao_abre(disco, errno));
  return {origem, std::move(principal), DescritorProprio(abrir_para_ler(pasta + "/" + std::string(nome_disco_oculto))),
          DescritorProprio(abrir_para_ler(pasta + "/" + std::string(nome_ver)))};
}

/// A temporary folder for one disk's picture, taken away with the
/// picture's files when it goes, whatever happened meanwhile.
class PastaDaImagem {
 public:
  explicit PastaDaImagem(RegistoDeTemporarios& temporarios) {
    const char* tmp = std::getenv("TMPDIR");
    caminho_ = std::string(tmp != nullptr && *tmp != '\0' ? tmp : "/tmp") + "/quibrel-juntar-XXXXXX";
    if (mkdtemp(caminho_.data()) == nullptr) throw ErroFatal(estante::nao_cria_temporaria(errno));
    // An interruption while the picture is made takes the folder away with its files.
    temporarios.juntar_pasta(caminho_);
  }
  PastaDaImagem(const PastaDaImagem&) = delete;
  PastaDaImagem& operator=(const PastaDaImagem&) = delete;
  ~PastaDaImagem() {
    for (const std::string_view nome : nomes_finais) unlink((caminho_ + "/" + std::string(nome)).c_str());
    rmdir(caminho_.c_str());
  }
  const std::string& caminho() const { return caminho_; }

 private:
  std::string caminho_;
};

/// The folder's picture or the capture's, made by a run of this tool into a
/// temporary folder, then opened, and the folder taken away at once: the
/// open files are read, and nothing is left behind.
DiscoDaEstante fazer_imagem(const std::string& origem, bool captura, const FazerImagem& fazer,
                            RegistoDeTemporarios& temporarios, Relatorio& relatorio) {
  const PastaDaImagem pasta(temporarios);
  std::vector<std::string_view> argumentos;
  if (captura) argumentos.push_back("--import");
  argumentos.insert(argumentos.end(), {"-o", pasta.caminho(), "--", origem});
  const Imagem imagem = fazer(argumentos);
  if (imagem == Imagem::nao_feita) throw ErroFatal(estante::disco_nao_feito(origem));
  if (imagem == Imagem::incompleta) relatorio.erro(estante::disco_incompleto(origem));
  return abrir_imagem(origem, pasta.caminho());
}

/// A reader of the listing `descritor`, from its start.
LeitorTexto ler_desde_o_inicio(int descritor) {
  lseek(descritor, 0, SEEK_SET);
  return LeitorTexto(std::make_unique<FonteDescritor>(descritor, false));
}

/// The numbers of a totals line, in their order ("1.234" is 1234).
std::vector<std::uint64_t> numeros_da_linha(std::string_view linha) {
  std::vector<std::uint64_t> numeros;
  std::uint64_t numero = 0;
  bool num_numero = false;
  for (const char c : linha) {
    if (c >= '0' && c <= '9') {
      numero = numero * 10 + static_cast<std::uint64_t>(c - '0');
      num_numero = true;
    } else if (c != '.' && num_numero) {
      numeros.push_back(numero);
      numero = 0;
      num_numero = false;
    }
  }
  if (num_numero) numeros.push_back(numero);
  return numeros;
}

/// The rest of the line that `leitor` stands in, without its line end.
std::string ler_linha(LeitorTexto& leitor) {
  std::string linha;
  while (const auto pedaco = leitor.ler_pedaco(capacidade_longa)) {
    linha += *pedaco;
    if (linha.back() == '\n') {
      linha.pop_back();
      break;
    }
  }
  return linha;
}

/// Copies one disk's listing into the shelf's, under `raiz` (its folder's
/// path in the shelf): its first four lines, the volume's, are left out;
/// every piece the shell takes for a header names its path under `raiz`;
/// the totals section is left out and added up. The other pieces
/// go as they are, so each line reads in the same pieces as before.
class CopiaDeListagem {
 public:
  CopiaDeListagem(std::string raiz, Destino& destino, Relatorio& relatorio)
      : raiz_(std::move(raiz)), destino_(destino), relatorio_(relatorio) {}

  Totais copiar(int descritor) {
    LeitorTexto leitor = ler_desde_o_inicio(descritor);
    std::string descartada;
    for (int i = 0; i < 4; ++i) {
      if (!leitor.ler_pedaco(descartada, capacidade_curta)) return totais_;
    }
    bool no_inicio = true;
    // The empty lines that close the totals section go with it.
    bool depois_dos_totais = false;
    while (const auto lido = leitor.ler_pedaco(capacidade_longa)) {
      const std::string pedaco(*lido);
      const bool acaba = pedaco.back() == '\n';
      if (depois_dos_totais && pedaco == "\n") continue;
      depois_dos_totais = false;
      if (acaba && comeca_sem_caso(pedaco, inicio_do_cabecalho)) {
        copiar_cabecalho(pedaco, no_inicio);
      } else if (no_inicio && pedaco == linha_de_totais) {
        ler_totais(leitor);
        depois_dos_totais = true;
      } else if (acaba) {
        destino_.escrever(std::string_view(pedaco).substr(0, pedaco.size() - 1));
        destino_.escrever("\r\n");
      } else {
        destino_.escrever(pedaco);
      }
      no_inicio = acaba;
    }
    // A last line without its end ends here, not in the next disk's first.
    if (!no_inicio) destino_.escrever("\r\n");
    return totais_;
  }

 private:
  void copiar_cabecalho(const std::string& pedaco, bool no_inicio) {
    const std::string_view path = path_do_cabecalho(pedaco);
    // Only a drive's path can be reached by CD, and only it moves.
    const bool de_unidade = path.size() >= 3 && path[1] == ':' && path[2] == '\\';
    std::string linha = pedaco.substr(0, inicio_do_cabecalho.size());
    if (de_unidade) {
      linha += raiz_;
      if (path.size() > 3) linha += path.substr(2);
    } else {
      linha += path;
    }
    if (!no_inicio) {
      // The end of a longer line: its pieces before it stay as they were.
      destino_.escrever(linha);
      destino_.escrever("\r\n");
      return;
    }
    if (linha.size() >= pedaco_do_shell) {
      const auto utf8 = ConversorCp860::criar();
      relatorio_.aviso(mensagens::cabecalho_longo(utf8.para_utf8(path_do_cabecalho(linha + "\n")), linha.size(),
                                                 pedaco_do_shell));
    }
    escrever_linha(destino_, linha);
  }

  void ler_totais(LeitorTexto& leitor) {
    const auto ficheiros = numeros_da_linha(ler_linha(leitor));
    const auto pastas = numeros_da_linha(ler_linha(leitor));
    if (ficheiros.size() >= 2) {
      totais_.ficheiros += ficheiros[0];
      totais_.bytes += ficheiros[1];
    }
    if (!pastas.empty()) totais_.pastas += pastas[0];
    if (pastas.size() >= 2) totais_.livres += pastas[1];
    totais_.lidos = true;
  }

  std::string raiz_;
  Destino& destino_;
  Relatorio& relatorio_;
  Totais totais_;
};

std::string rotulo_do_disco(int descritor) {
  if (descritor < 0) return {};
  LeitorTexto leitor = ler_desde_o_inicio(descritor);
  std::string linha;
  if (!leitor.ler_pedaco(linha, capacidade_curta) || !leitor.ler_pedaco(linha, capacidade_curta)) return {};
  return rotulo_da_linha(linha);
}

/// The first line of the disk's VER.TXT, which says what it is a picture of.
std::string primeira_linha_do_ver(int descritor) {
  if (descritor < 0) return {};
  LeitorTexto leitor = ler_desde_o_inicio(descritor);
  std::string linha;
  if (!leitor.ler_pedaco(linha, capacidade_curta)) return {};
  if (linha.ends_with('\n')) linha.pop_back();
  return linha;
}

void escrever_totais(Destino& destino, const Totais& totais) {
  escrever_linha(destino, titulo_dos_totais);
  escrever_linha(destino, linha_de_resumo(totais.ficheiros, totais.bytes));
  escrever_linha(destino, linha_de_pastas(totais.pastas, totais.livres));
  escrever_linha(destino, "");
}

void somar(Totais& a, const Totais& b) {
  a.ficheiros += b.ficheiros;
  a.bytes += b.bytes;
  a.pastas += b.pastas;
  a.livres += b.livres;
}

}  // namespace

std::vector<DiscoDaEstante> abrir_estante(const Opcoes& opcoes, const FazerImagem& fazer,
                                          RegistoDeTemporarios& temporarios, Relatorio& relatorio) {
  std::vector<std::string> origens = {opcoes.origem};
  origens.insert(origens.end(), opcoes.outras_origens.begin(), opcoes.outras_origens.end());
  std::vector<DiscoDaEstante> discos;
  for (const auto& origem : origens) {
    const Tipo tipo = tipo_de(origem);
    discos.push_back(tipo == Tipo::imagem
                         ? abrir_imagem(origem, origem)
                         : fazer_imagem(origem, tipo == Tipo::captura, fazer, temporarios, relatorio));
  }
  return discos;
}

std::string rotulo_da_linha(std::string_view linha) {
  if (linha.ends_with('\n')) linha.remove_suffix(1);
  constexpr std::string_view inicio = " O volume na unidade ";
  // " O volume na unidade C é PEN": the letter, then " é ".
  if (!linha.starts_with(inicio) || linha.size() < inicio.size() + 4) return {};
  linha.remove_prefix(inicio.size() + 1);
  if (!linha.starts_with(" \x82 ")) return {};
  linha.remove_prefix(3);
  while (!linha.empty() && linha.back() == ' ') linha.remove_suffix(1);
  return std::string(linha);
}

std::vector<std::string> nomes_das_pastas(const std::vector<std::string>& rotulos) {
  std::vector<std::string> nomes;
  for (const auto& rotulo : rotulos) {
    std::string base = rotulo.empty() ? "DISCO" : rotulo;
    for (char& c : base) {
      if (c == '\\') c = '_';
    }
    std::string nome = base;
    const auto tomado = [&nomes](std::string_view candidato) {
      for (const auto& outro : nomes) {
        if (igual_sem_caso(outro, candidato)) return true;
      }
      return false;
    };
    for (int numero = 2; tomado(nome); ++numero) nome = base + "~" + std::to_string(numero);
    nomes.push_back(std::move(nome));
  }
  return nomes;
}

std::vector<std::string> juntar_estante(std::vector<DiscoDaEstante>& discos, const Prateleira& prateleira,
                                        ConjuntoDeSaida& saida, Relatorio& relatorio) {
  std::vector<std::string> rotulos;
  for (const auto& disco : discos) rotulos.push_back(rotulo_do_disco(disco.disco.descritor()));
  const std::vector<std::string> nomes = nomes_das_pastas(rotulos);

  // The root: a folder for each disk, under the name its entry line keeps.
  EscritorDeListagem raiz(saida.disco());
  raiz.escrever_volume(prateleira.volume);
  const std::string path_da_raiz = std::string(1, prateleira.volume.unidade) + ":\\";
  raiz.abrir_bloco(path_da_raiz);
  std::vector<std::string> caminhos;
  for (const auto& nome : nomes) {
    const EntradaEscrita escrita = raiz.escrever_entrada(LinhaDeEntrada{prateleira.data, true, 0, nome});
    caminhos.push_back(caminho_dentro(path_da_raiz, escrita.nome));
  }
  raiz.fechar_bloco();
  EscritorDeListagem(saida.discoh()).escrever_volume(prateleira.volume);

  Totais total{0, 0, discos.size(), 0, true};
  Totais ocultos;
  std::vector<std::string> ver = {"Quibrel: estante de " + std::to_string(discos.size()) + " discos"};
  for (std::size_t i = 0; i < discos.size(); ++i) {
    const Totais deste = CopiaDeListagem(caminhos[i], saida.disco(), relatorio).copiar(discos[i].disco.descritor());
    if (!deste.lidos) relatorio.aviso(estante::sem_totais(discos[i].origem));
    somar(total, deste);
    if (discos[i].discoh.descritor() >= 0) {
      somar(ocultos, CopiaDeListagem(caminhos[i], saida.discoh(), relatorio).copiar(discos[i].discoh.descritor()));
    }
    const std::string origem = primeira_linha_do_ver(discos[i].ver.descritor());
    ver.push_back(caminhos[i].substr(path_da_raiz.size()) + (origem.empty() ? "" : ": " + origem));
  }
  escrever_totais(saida.disco(), total);
  escrever_totais(saida.discoh(), ocultos);
  return ver;
}

}  // namespace quibrel::mkdisco
