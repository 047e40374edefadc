#include "programa.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdlib>
#include <ctime>
#include <memory>

#include "conversao.h"
#include "descritor.h"
#include "erro_fatal.h"
#include "importacao.h"
#include "linhas.h"
#include "mensagens.h"
#include "opcoes.h"
#include "percurso.h"
#include "relatorio.h"
#include "resumo.h"
#include "versao.h"

namespace quibrel::mkdisco {

namespace {

std::string caminho_absoluto(const std::string& caminho) {
  std::unique_ptr<char, decltype(&std::free)> real(realpath(caminho.c_str(), nullptr), &std::free);
  return real ? std::string(real.get()) : caminho;
}

std::string descricao_do_sistema() {
  utsname sistema{};
  if (uname(&sistema) != 0) return "desconhecido";
  return std::string(sistema.sysname) + " " + sistema.release + " (" + sistema.machine + ")";
}

/// The moment the picture is taken, in local time.
struct Instante {
  std::tm local{};
  int centesimos = 0;
};

Instante instante_de(const std::timespec& agora) {
  Instante instante;
  if (localtime_r(&agora.tv_sec, &instante.local) == nullptr) instante.local = std::tm{};
  instante.centesimos = static_cast<int>(agora.tv_nsec / 10'000'000);
  return instante;
}

/// VER.TXT: what the picture is of, when and by what it was made.
void escrever_ver(Destino& ver, const std::vector<std::string>& origens, const std::timespec& agora) {
  Conversor utf8(Codificacao::utf8);
  for (const auto& origem : origens) escrever_linha(ver, texto_em_cp860(utf8, origem));
  escrever_linha(ver, ver_feita(data_local(agora.tv_sec), versao));
  escrever_linha(ver, ver_do_sistema(texto_em_cp860(utf8, descricao_do_sistema())));
}

/// What the picture is made from, opened before anything is written.
struct Origem {
  /// The folder, or the capture of DIR /S.
  DescritorProprio principal;
  /// The capture of DIR /S /AH, with --hidden.
  DescritorProprio ocultos;
};

int abrir_pasta(const std::string& caminho) {
  const int descritor = open(caminho.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (descritor < 0) throw ErroFatal(mensagens::nao_abre_pasta(caminho, errno));
  return descritor;
}

int abrir_captura(const std::string& caminho) {
  const int descritor = open(caminho.c_str(), O_RDONLY | O_CLOEXEC);
  if (descritor < 0) throw ErroFatal(mensagens::nao_abre(caminho, errno));
  DescritorProprio aberto(descritor);
  struct stat dados {};
  if (fstat(descritor, &dados) == 0 && S_ISDIR(dados.st_mode)) {
    throw ErroFatal(mensagens::captura_e_pasta(caminho));
  }
  return aberto.libertar();
}

Origem abrir_origem(const Opcoes& opcoes) {
  Origem origem;
  if (!opcoes.importar) {
    origem.principal = DescritorProprio(abrir_pasta(opcoes.origem));
    return origem;
  }
  origem.principal = DescritorProprio(abrir_captura(opcoes.origem));
  if (opcoes.captura_de_ocultos) {
    origem.ocultos = DescritorProprio(abrir_captura(*opcoes.captura_de_ocultos));
  }
  return origem;
}

/// The folders a run made for its output: a run that writes nothing,
/// or is interrupted, removes them again, the deepest first.
class PastasFeitas {
 public:
  explicit PastasFeitas(RegistoDeTemporarios& registo) : registo_(registo) {}
  PastasFeitas(const PastasFeitas&) = delete;
  PastasFeitas& operator=(const PastasFeitas&) = delete;
  ~PastasFeitas() { registo_.apagar_pastas(); }
  void juntar(std::string caminho) { registo_.juntar_pasta(std::move(caminho)); }
  /// The run wrote its files: the folders stay.
  void manter() { registo_.manter_pastas(); }

 private:
  RegistoDeTemporarios& registo_;
};

/// Makes the folder `caminho` and those above it that are missing, as
/// mkdir -p does.
void criar_pastas(const std::string& caminho, PastasFeitas& feitas) {
  for (std::size_t fim = caminho.find('/', 1);; fim = caminho.find('/', fim + 1)) {
    const std::string parte = caminho.substr(0, fim);
    if (mkdir(parte.c_str(), 0777) == 0) {
      feitas.juntar(parte);
    } else if (errno != EEXIST) {
      throw ErroFatal(mensagens::nao_cria_pasta(parte, errno));
    }
    if (fim == std::string::npos) return;
  }
}

/// The output folder, open, made first when it does not exist, once it
/// holds none of the three files or --force allows replacing them.
int abrir_pasta_de_saida(const Opcoes& opcoes, Relatorio& relatorio, PastasFeitas& feitas) {
  const std::string& caminho = opcoes.pasta_de_saida;
  int descritor = open(caminho.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  // Only a folder known to be missing is made: one that cannot be searched
  // (EACCES) may well exist.
  if (descritor < 0 && errno == ENOENT) {
    criar_pastas(caminho, feitas);
    relatorio.nota(mensagens::saida_criada(caminho));
    descritor = open(caminho.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  }
  if (descritor < 0) throw ErroFatal(mensagens::nao_abre_saida(caminho, errno));
  DescritorProprio aberta(descritor);
  if (const auto pasta = pasta_no_lugar(descritor)) throw ErroFatal(mensagens::saida_com_pasta(caminho, *pasta));
  if (!opcoes.substituir) {
    const auto existentes = ficheiros_existentes(descritor);
    if (!existentes.empty()) {
      std::string nomes;
      for (const auto& nome : existentes) nomes += (nomes.empty() ? "" : ", ") + nome;
      throw ErroFatal(mensagens::saida_ocupada(opcoes.pasta_de_saida, nomes));
    }
  }
  return aberta.libertar();
}

void ler_captura(int descritor, const std::string& caminho, Importador& importador) {
  std::array<char, 1 << 16> memoria{};
  for (;;) {
    const ssize_t lidos = read(descritor, memoria.data(), memoria.size());
    if (lidos < 0) {
      if (errno == EINTR) continue;
      throw ErroFatal(mensagens::nao_le(caminho, errno));
    }
    if (lidos == 0) return;
    importador.alimentar(std::string_view(memoria.data(), static_cast<std::size_t>(lidos)));
    if (importador.acabou()) return;
  }
}

/// The capture, and the one of DIR /S /AH when given; otherwise DISCOH.TXT
/// as a folder without hidden entries has it. Returns what VER.TXT says the
/// picture is of.
std::vector<std::string> importar(const Opcoes& opcoes, const Origem& origem,
                                  ConjuntoDeSaida& saida, Relatorio& relatorio) {
  std::vector<std::string> descricao = {ver_da_captura(caminho_absoluto(opcoes.origem))};
  Importador importador(opcoes.pagina_de_codigo, opcoes.unidade, saida.disco(), relatorio, opcoes.origem);
  ler_captura(origem.principal.descritor(), opcoes.origem, importador);
  importador.terminar();
  if (opcoes.captura_de_ocultos) {
    Importador ocultos(opcoes.pagina_de_codigo, opcoes.unidade, saida.discoh(), relatorio,
                       *opcoes.captura_de_ocultos);
    ler_captura(origem.ocultos.descritor(), *opcoes.captura_de_ocultos, ocultos);
    ocultos.terminar();
    descricao.push_back(ver_dos_ocultos(caminho_absoluto(*opcoes.captura_de_ocultos)));
    return descricao;
  }
  EscritorDeListagem ocultos(saida.discoh());
  ocultos.escrever_volume(importador.volume());
  ocultos.escrever_totais(importador.bytes_livres());
  return descricao;
}

/// The folder's picture. Returns what VER.TXT says the picture is of.
std::vector<std::string> fotografar(const Opcoes& opcoes, const Origem& origem,
                                    const Instante& instante, ConjuntoDeSaida& saida,
                                    Relatorio& relatorio) {
  const int pasta = origem.principal.descritor();
  const std::string absoluto = caminho_absoluto(opcoes.origem);
  Conversor utf8(Codificacao::utf8);
  Volume volume;
  volume.unidade = opcoes.unidade.value_or('C');
  if (opcoes.rotulo) {
    volume.rotulo = nome_em_cp860(utf8, *opcoes.rotulo);
    const std::size_t comprimento = volume.rotulo.size();
    if (cortar_rotulo(volume.rotulo)) {
      relatorio.aviso(mensagens::rotulo_cortado(*opcoes.rotulo, comprimento, maximo_do_rotulo));
    }
  } else {
    volume.rotulo = rotulo_por_omissao(utf8, absoluto);
  }
  // As DOS FORMAT did, from the clock, so that no two pictures share one.
  volume.serie = opcoes.serie ? *opcoes.serie : serie_de_dos(instante.local, instante.centesimos);
  fotografar_pasta(pasta, opcoes.origem, volume, bytes_livres(pasta), saida.identificadores(),
                   saida.disco(), saida.discoh(), relatorio);
  return {ver_da_pasta(absoluto)};
}

int fazer(const Opcoes& opcoes, Ambiente& ambiente, Relatorio& relatorio) {
  const std::timespec agora = ambiente.relogio();
  const Origem origem = abrir_origem(opcoes);
  PastasFeitas feitas(ambiente.temporarios);
  const DescritorProprio pasta_de_saida(abrir_pasta_de_saida(opcoes, relatorio, feitas));
  ConjuntoDeSaida saida(ambiente.temporarios, pasta_de_saida.descritor());
  const auto descricao = opcoes.importar ? importar(opcoes, origem, saida, relatorio)
                                         : fotografar(opcoes, origem, instante_de(agora), saida,
                                                      relatorio);
  escrever_ver(saida.ver(), descricao, agora);
  saida.concluir(opcoes.substituir);
  feitas.manter();
  ambiente.saida(mensagens::imagem_feita(opcoes.pasta_de_saida, totais_da_imagem(pasta_de_saida.descritor()),
                                         comando_que_a_mostra(opcoes.pasta_de_saida)));
  return relatorio.houve_erros() ? com_entradas_por_ler : completo;
}

}  // namespace

std::timespec relogio_do_sistema() {
  std::timespec agora{};
  clock_gettime(CLOCK_REALTIME, &agora);
  return agora;
}

int correr(std::span<const std::string_view> argumentos, Ambiente& ambiente) {
  const ResultadoDasOpcoes resultado = interpretar_opcoes(argumentos);
  if (std::holds_alternative<PedidoDeAjuda>(resultado)) {
    ambiente.saida(mensagens::ajuda());
    return completo;
  }
  if (std::holds_alternative<PedidoDeVersao>(resultado)) {
    ambiente.saida(mensagens::versao(versao));
    return completo;
  }
  Relatorio relatorio(ambiente.erros, ambiente.erros_num_terminal);
  if (const auto* erro = std::get_if<ErroDeUtilizacao>(&resultado)) {
    relatorio.falha(erro->mensagem);
    ambiente.erros(mensagens::sugestao_de_ajuda);
    return nada_escrito;
  }
  try {
    return fazer(std::get<Opcoes>(resultado), ambiente, relatorio);
  } catch (const std::exception& erro) {
    // ErroFatal, or iconv without one of its tables, or no memory left.
    relatorio.falha(erro.what());
    return nada_escrito;
  }
}

}  // namespace quibrel::mkdisco
