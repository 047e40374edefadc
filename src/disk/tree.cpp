#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "disk/blocos.h"
#include "disk/comandos_alargados.h"
#include "disk/escrita_paginada.h"
#include "disk/mensagens_disco.h"
#include "disk/volume.h"
#include "listagem/entrada.h"
#include "listagem/listagem.h"

namespace quibrel {

namespace {

/// The strokes TREE draws with: code page 860's lines, or with /A plain ASCII.
struct Tracos {
  std::string_view ramo;        // a folder with more after it
  std::string_view ultimo_ramo; // the last folder of its parent
  std::string_view continua;    // below a folder with more after it
  std::string_view vazio = "    ";
};
constexpr Tracos tracos_cp860{"\xC3\xC4\xC4\xC4", "\xC0\xC4\xC4\xC4", "\xB3   "};
constexpr Tracos tracos_ascii{"+---", "\\---", "|   "};

/// What a folder's own block says of it: the last folder it holds, and
/// whether it holds any file.
struct Conteudo {
  std::string ultima_pasta;
  bool tem_ficheiros = false;
};

Conteudo ler_conteudo(BlocosDaListagem& blocos) {
  Conteudo conteudo;
  while (const auto linha = blocos.proxima_linha()) {
    const auto entrada = ler_entrada(*linha);
    if (!entrada) continue;
    if (!entrada->pasta) {
      conteudo.tem_ficheiros = true;
    } else if (!e_ponto_ou_pai(entrada->nome)) {
      conteudo.ultima_pasta = entrada->nome;
    }
  }
  return conteudo;
}

/// Whether `path` is `acima` or a folder below it, a-z case aside.
bool dentro_de(std::string_view path, std::string_view acima) {
  if (!comeca_sem_caso(path, acima)) return false;
  return path.size() == acima.size() || acima.ends_with('\\') || path[acima.size()] == '\\';
}

/// One TREE: the folders on the way from the current one down to the one
/// drawn last, which is all it keeps, and the listing read once or, with
/// /F, twice side by side, the second a block behind to write its files
/// once the first has seen whether it holds folders.
class Arvore {
 public:
  Arvore(Shell& shell, bool ficheiros, const Tracos& tracos)
      : shell_(shell), com_ficheiros_(ficheiros), tracos_(tracos), escrita_(shell, false) {}

  void desenhar() {
    if (!ler_volume(shell_, nome_disco)) return;
    auto listagem = shell_.ficheiros.abrir(nome_disco);
    if (!listagem) return;
    std::optional<LeitorTexto> segunda;
    if (com_ficheiros_ && !(segunda = shell_.ficheiros.abrir(nome_disco))) return;
    BlocosDaListagem blocos(*listagem, shell_.path, true);
    std::optional<BlocosDaListagem> atras;
    if (segunda) atras.emplace(*segunda, shell_.path, true);

    Consola& consola = shell_.consola;
    escrever_volume(shell_);
    if (!escrita_.linha(shell_.path)) return;
    caminho_.push_back(Nivel{shell_.path, {}, false});
    bool ha_pastas = false;
    while (const auto path = blocos.proximo_bloco()) {
      const std::string pasta(*path);
      const auto linha = linha_da_pasta(pasta);
      if (linha && !escrita_.linha(*linha)) return;
      if (linha) ultima_vazia_ = false;
      const bool desenhada = linha.has_value();
      ha_pastas = ha_pastas || desenhada;
      const Conteudo conteudo = ler_conteudo(blocos);
      if (desenhada || caminho_.size() == 1) caminho_.back().conteudo = conteudo;
      if (atras) {
        atras->proximo_bloco();
        if ((desenhada || caminho_.size() == 1) && !escrever_ficheiros(*atras)) return;
      }
      if (consola.interrompido()) break;
    }
    if (consola.interrompido()) {
      consola.escrever("\n");
      return;
    }
    if (!ha_pastas && !escrita_.escrever(mensagens::nao_ha_subpastas)) return;
    // One empty line before the prompt: /F may have just written it.
    if (!ultima_vazia_) escrita_.linha("");
  }

 private:
  struct Nivel {
    std::string path;
    Conteudo conteudo;
    /// More folders of its parent come after it.
    bool seguem_outras = false;
  };

  /// The strokes of the levels between the current folder and this one.
  std::string margem() const {
    std::string texto;
    for (std::size_t i = 1; i < caminho_.size(); ++i) {
      texto += caminho_[i].seguem_outras ? tracos_.continua : tracos_.vazio;
    }
    return texto;
  }

  /// The line of a folder below the current one, under the last folder
  /// drawn that holds it; nothing for another block of a folder drawn.
  std::optional<std::string> linha_da_pasta(const std::string& pasta) {
    while (caminho_.size() > 1 && !dentro_de(pasta, caminho_.back().path)) caminho_.pop_back();
    if (pasta.size() <= caminho_.back().path.size()) return std::nullopt;
    std::string_view nome = std::string_view(pasta).substr(caminho_.back().path.size());
    if (nome.front() == '\\') nome.remove_prefix(1);
    const bool ultima = igual_sem_caso(nome, caminho_.back().conteudo.ultima_pasta);
    std::string linha = margem();
    linha += ultima ? tracos_.ultimo_ramo : tracos_.ramo;
    linha += nome;
    caminho_.push_back(Nivel{pasta, {}, !ultima});
    return linha;
  }

  /// /F: the files of the folder drawn last, from the listing read a block
  /// behind, then a line that closes them.
  bool escrever_ficheiros(BlocosDaListagem& atras) {
    const Nivel& nivel = caminho_.back();
    if (!nivel.conteudo.tem_ficheiros) return true;
    const std::string margem_dos_ficheiros =
        margem() + std::string(nivel.conteudo.ultima_pasta.empty() ? tracos_.vazio : tracos_.continua);
    while (const auto linha = atras.proxima_linha()) {
      const auto entrada = ler_entrada(*linha);
      if (!entrada || entrada->pasta) continue;
      if (!escrita_.linha(margem_dos_ficheiros + std::string(entrada->nome))) return false;
    }
    // The closing line keeps the strokes, not the blanks after them.
    const std::size_t fim = margem_dos_ficheiros.find_last_not_of(' ');
    ultima_vazia_ = fim == std::string::npos;
    return escrita_.linha(std::string_view(margem_dos_ficheiros).substr(0, ultima_vazia_ ? 0 : fim + 1));
  }

  Shell& shell_;
  const bool com_ficheiros_;
  const Tracos& tracos_;
  EscritaPaginada escrita_;
  std::vector<Nivel> caminho_;
  /// The last line written is the empty one that closes a folder's files.
  bool ultima_vazia_ = false;
};

/// The words of a TREE line after TREE: /F and /A, in any order.
bool tem_opcao(std::string_view linha, std::string_view opcao) {
  for (std::size_t onde = linha.find(opcao); onde != std::string_view::npos; onde = linha.find(opcao, onde + 1)) {
    const std::size_t depois = onde + opcao.size();
    if (depois == linha.size() || linha[depois] == ' ' || linha[depois] == '/') return true;
  }
  return false;
}

}  // namespace

bool e_tree(std::string_view linha) {
  const std::size_t inicio = linha.find_first_not_of(' ');
  if (inicio == std::string_view::npos) return false;
  linha.remove_prefix(inicio);
  return linha.starts_with("TREE") && (linha.size() == 4 || linha[4] == ' ' || linha[4] == '/');
}

void desenhar_arvore(Shell& shell, std::string_view linha) {
  Arvore(shell, tem_opcao(linha, "/F"), tem_opcao(linha, "/A") ? tracos_ascii : tracos_cp860).desenhar();
}

}  // namespace quibrel
