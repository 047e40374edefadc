#include "opcoes.h"

#include "relatorio.h"

namespace quibrel::mkdisco {

namespace {

ErroDeUtilizacao erro(std::string texto) { return ErroDeUtilizacao{std::move(texto)}; }

bool opcao_com_valor(std::string_view nome) {
  return nome == "-o" || nome == "--drive" || nome == "--label" || nome == "--codepage" ||
         nome == "--hidden";
}

}  // namespace

ResultadoDasOpcoes interpretar_opcoes(std::span<const std::string_view> argumentos) {
  Opcoes opcoes;
  bool tem_origem = false;
  bool so_operandos = false;
  bool deu_unidade = false;
  for (std::size_t i = 0; i < argumentos.size(); ++i) {
    std::string_view argumento = argumentos[i];
    if (so_operandos || argumento == "-" || !argumento.starts_with("-")) {
      if (tem_origem) return erro("s\xC3\xB3 pode haver uma ORIGEM (a mais: " + mostrar(argumento) + ")");
      opcoes.origem = std::string(argumento);
      tem_origem = true;
      continue;
    }
    if (argumento == "--") {
      so_operandos = true;
      continue;
    }
    if (argumento == "-h" || argumento == "--help") return PedidoDeAjuda{};
    if (argumento == "--version") return PedidoDeVersao{};
    if (argumento == "--force") {
      opcoes.substituir = true;
      continue;
    }
    if (argumento == "--import") {
      opcoes.importar = true;
      continue;
    }

    // The options that take a value: "--label X", "--label=X" or "-oX".
    std::string_view nome = argumento;
    std::optional<std::string_view> valor;
    if (argumento.starts_with("--")) {
      const auto igual = argumento.find('=');
      if (igual != std::string_view::npos) {
        nome = argumento.substr(0, igual);
        valor = argumento.substr(igual + 1);
      }
    } else if (argumento.size() > 2) {
      nome = argumento.substr(0, 2);
      valor = argumento.substr(2);
    }
    if (!opcao_com_valor(nome)) return erro("op\xC3\xA7\xC3\xA3o desconhecida: " + mostrar(argumento));
    if (!valor) {
      if (i + 1 >= argumentos.size()) return erro("falta o valor de " + std::string(nome));
      valor = argumentos[++i];
    }

    if (nome == "-o") {
      if (valor->empty()) return erro("a pasta de -o n\xC3\xA3o pode ser vazia");
      opcoes.pasta_de_saida = std::string(*valor);
    } else if (nome == "--drive") {
      const bool letra = valor->size() == 1 &&
                         (((*valor)[0] >= 'A' && (*valor)[0] <= 'Z') ||
                          ((*valor)[0] >= 'a' && (*valor)[0] <= 'z'));
      if (!letra) return erro("--drive quer uma letra de A a Z, n\xC3\xA3o " + mostrar(*valor));
      opcoes.unidade = static_cast<char>((*valor)[0] & ~0x20);
      deu_unidade = true;
    } else if (nome == "--label") {
      opcoes.rotulo = std::string(*valor);
    } else if (nome == "--codepage") {
      if (*valor == "437") {
        opcoes.pagina_de_codigo = 437;
      } else if (*valor == "850") {
        opcoes.pagina_de_codigo = 850;
      } else if (*valor == "860") {
        opcoes.pagina_de_codigo = 860;
      } else {
        return erro("--codepage quer 437, 850 ou 860, n\xC3\xA3o " + mostrar(*valor));
      }
    } else if (nome == "--hidden") {
      if (valor->empty()) return erro("o ficheiro de --hidden n\xC3\xA3o pode ser vazio");
      opcoes.captura_de_ocultos = std::string(*valor);
    }
  }

  if (!tem_origem) return erro("falta a ORIGEM");
  if (opcoes.origem.empty()) return erro("a ORIGEM n\xC3\xA3o pode ser vazia");
  if (opcoes.importar) {
    // A capture brings its own drive and label in its volume lines.
    if (deu_unidade) return erro("--drive n\xC3\xA3o se usa com --import");
    if (opcoes.rotulo) return erro("--label n\xC3\xA3o se usa com --import");
  } else {
    if (opcoes.pagina_de_codigo) return erro("--codepage s\xC3\xB3 se usa com --import");
    if (opcoes.captura_de_ocultos) return erro("--hidden s\xC3\xB3 se usa com --import");
  }
  return opcoes;
}

std::string texto_de_ajuda() {
  return "Utiliza\xC3\xA7\xC3\xA3o: quibrel-mkdisco [op\xC3\xA7\xC3\xB5" "es] ORIGEM\n"
         "\n"
         "Escreve DISCO.TXT, DISCOH.TXT e VER.TXT, a imagem de um disco que o quibrel\n"
         "percorre: da pasta ORIGEM ou, com --import, de uma captura de DIR /S.\n"
         "\n"
         "  -o PASTA          pasta onde escrever (por omiss\xC3\xA3o, a actual)\n"
         "  --drive X         letra da unidade (por omiss\xC3\xA3o, C)\n"
         "  --label TEXTO     r\xC3\xB3tulo do volume (por omiss\xC3\xA3o, o nome da ORIGEM)\n"
         "  --force           substitui os ficheiros que j\xC3\xA1 existam\n"
         "  --import          ORIGEM \xC3\xA9 o texto que um DIR /S escreveu\n"
         "  --codepage N      p\xC3\xA1gina de c\xC3\xB3" "digo da captura: 437, 850 ou 860\n"
         "                    (por omiss\xC3\xA3o, 850 quando n\xC3\xA3o \xC3\xA9 UTF-8 nem UTF-16)\n"
         "  --hidden FICHEIRO captura de DIR /S /AH para DISCOH.TXT (com --import)\n"
         "  -h, --help        mostra esta ajuda\n"
         "  --version         mostra a vers\xC3\xA3o\n"
         "\n"
         "Sa\xC3\xAD" "da: 0 completa; 1 houve entradas que n\xC3\xA3o se leram; 2 erro de\n"
         "utiliza\xC3\xA7\xC3\xA3o ou nada escrito.\n";
}

}  // namespace quibrel::mkdisco
