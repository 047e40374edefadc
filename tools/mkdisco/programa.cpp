#include "programa.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <climits>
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

/// VER.TXT: what the picture is of, when and by what it was made.
void escrever_ver(Destino& ver, const std::vector<std::string>& origens) {
  Conversor utf8(Codificacao::utf8);
  const std::time_t agora = std::time(nullptr);
  const std::string quando = data_e_hora(agora);
  for (const auto& origem : origens) escrever_linha(ver, texto_em_cp860(utf8, origem));
  escrever_linha(ver, "Feita a " + quando.substr(0, 10) + " \x85s " + quando.substr(12) +
                          " por quibrel-mkdisco " + std::string(versao));
  escrever_linha(ver, "Sistema: " + texto_em_cp860(utf8, descricao_do_sistema()));
}

void ler_ficheiro_para(const std::string& caminho, Importador& importador) {
  const int descritor = open(caminho.c_str(), O_RDONLY | O_CLOEXEC);
  if (descritor < 0) {
    throw ErroFatal(mensagens::nao_abre(caminho, errno));
  }
  const DescritorProprio aberto(descritor);
  struct stat dados {};
  if (fstat(descritor, &dados) == 0 && S_ISDIR(dados.st_mode)) {
    throw ErroFatal(mensagens::captura_e_pasta(caminho));
  }
  std::array<char, 1 << 16> memoria{};
  for (;;) {
    const ssize_t lidos = read(descritor, memoria.data(), memoria.size());
    if (lidos < 0) {
      if (errno == EINTR) continue;
      throw ErroFatal(mensagens::nao_le(caminho, errno));
    }
    if (lidos == 0) return;
    importador.alimentar(std::string_view(memoria.data(), static_cast<std::size_t>(lidos)));
  }
}

/// The capture, and the one of DIR /S /AH when given; the volume lines only
/// in DISCOH.TXT otherwise.
void importar(const Opcoes& opcoes, ConjuntoDeSaida& saida, Relatorio& relatorio) {
  Importador importador(opcoes.pagina_de_codigo, saida.disco());
  ler_ficheiro_para(opcoes.origem, importador);
  importador.terminar(relatorio, opcoes.origem);
  if (opcoes.captura_de_ocultos) {
    Importador ocultos(opcoes.pagina_de_codigo, saida.discoh());
    ler_ficheiro_para(*opcoes.captura_de_ocultos, ocultos);
    ocultos.terminar(relatorio, *opcoes.captura_de_ocultos);
    return;
  }
  const auto& volume = importador.linhas_de_volume();
  escrever_volume(saida.discoh(), volume[0], volume[1]);
}

int fazer(const Opcoes& opcoes, Ambiente& ambiente, Relatorio& relatorio) {
  const int pasta_de_saida =
      open(opcoes.pasta_de_saida.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (pasta_de_saida < 0) {
    throw ErroFatal(mensagens::nao_abre_saida(opcoes.pasta_de_saida, errno));
  }
  const DescritorProprio saida_aberta(pasta_de_saida);
  if (!opcoes.substituir) {
    const auto existentes = ficheiros_existentes(pasta_de_saida);
    if (!existentes.empty()) {
      std::string nomes;
      for (const auto& nome : existentes) nomes += (nomes.empty() ? "" : ", ") + nome;
      throw ErroFatal(mensagens::saida_ocupada(opcoes.pasta_de_saida, nomes));
    }
  }

  std::vector<std::string> descricao;
  std::unique_ptr<ConjuntoDeSaida> saida;
  if (opcoes.importar) {
    saida = std::make_unique<ConjuntoDeSaida>(ambiente.temporarios, pasta_de_saida);
    importar(opcoes, *saida, relatorio);
    descricao.push_back("Quibrel: imagem da captura de DIR /S " + caminho_absoluto(opcoes.origem));
    if (opcoes.captura_de_ocultos) {
      descricao.push_back("e da de DIR /S /AH " + caminho_absoluto(*opcoes.captura_de_ocultos));
    }
  } else {
    const int origem = open(opcoes.origem.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (origem < 0) {
      throw ErroFatal(mensagens::nao_abre_pasta(opcoes.origem, errno));
    }
    const DescritorProprio origem_aberta(origem);
    const std::string absoluto = caminho_absoluto(opcoes.origem);
    Conversor utf8(Codificacao::utf8);
    Volume volume;
    volume.unidade = opcoes.unidade;
    volume.rotulo = opcoes.rotulo ? rotulo_dado(utf8, *opcoes.rotulo)
                                  : rotulo_por_omissao(utf8, absoluto);
    ler_sistema_de_ficheiros(origem, volume);
    saida = std::make_unique<ConjuntoDeSaida>(ambiente.temporarios, pasta_de_saida);
    fotografar_pasta(origem, opcoes.origem, volume, saida->identificadores(), saida->disco(),
                     saida->discoh(), relatorio);
    descricao.push_back("Quibrel: imagem da pasta " + absoluto);
  }
  escrever_ver(saida->ver(), descricao);
  saida->concluir(opcoes.substituir);
  return relatorio.houve_erros() ? com_entradas_por_ler : completo;
}

}  // namespace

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
