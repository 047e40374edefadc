#include "consola/editor_linha.h"

#include <histedit.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cwchar>

#include "consola/terminal.h"

namespace quibrel {

namespace {
constexpr int linhas_na_historia = 500;
// Wide, because libedit keeps the names of a function added through the
// narrow call in copies that it never frees.
constexpr const wchar_t* nome_da_completacao = L"quibrel-completar";
}  // namespace

struct EditorLinha::Estado {
  explicit Estado(AoTab ao_tab_)
      : ao_tab(std::move(ao_tab_)),
        historia(::history_init()),
        editor(::el_init("quibrel", stdin, stdout, stderr)) {}
  ~Estado() {
    ::el_end(editor);
    ::history_end(historia);
  }
  Estado(const Estado&) = delete;
  Estado& operator=(const Estado&) = delete;

  /// The editor's read of one typed character, from standard input. It
  /// ends at Ctrl-C however near the key before it came, and on the way
  /// takes in a resize and draws the line again after Ctrl-Z.
  static int ler_caracter(EditLine* editor, wchar_t* caracter);
  static char* prompt_de(EditLine* editor);
  static unsigned char completar(EditLine* editor, int tecla);

  AoTab ao_tab;
  std::string prompt;
  History* historia;
  EditLine* editor;
};

const bool EditorLinha::o_terminal_ecoa = false;

EditorLinha::EditorLinha(AoTab ao_tab) : estado_(std::make_unique<Estado>(std::move(ao_tab))) {
  HistEvent evento;
  ::history(estado_->historia, &evento, H_SETSIZE, linhas_na_historia);
  ::history(estado_->historia, &evento, H_SETUNIQUE, 1);
  EditLine* editor = estado_->editor;
  ::el_set(editor, EL_CLIENTDATA, estado_.get());
  ::el_set(editor, EL_EDITOR, "emacs");
  ::el_wset(editor, EL_GETCFN, &Estado::ler_caracter);
  ::el_set(editor, EL_PROMPT, &Estado::prompt_de);
  ::el_set(editor, EL_HIST, ::history, estado_->historia);
  ::el_wset(editor, EL_ADDFN, nome_da_completacao, L"Completa um directorio depois de CD", &Estado::completar);
  ::el_wset(editor, EL_BIND, L"^I", nome_da_completacao, nullptr);
  // No el_source: the program reads no configuration file.
}

EditorLinha::~EditorLinha() = default;

EditorLinha::Resultado EditorLinha::ler(std::string prompt, std::string& linha) {
  estado_->prompt = std::move(prompt);
  // Each line is measured and drawn afresh.
  esquecer_avisos_do_ecra();
  int tamanho = 0;
  const char* lida = ::el_gets(estado_->editor, &tamanho);
  if (lida == nullptr) return tamanho == 0 ? Resultado::fim : Resultado::falhou;
  linha.assign(lida, static_cast<std::size_t>(tamanho));
  if (!linha.empty() && linha.back() == '\n') linha.pop_back();
  return Resultado::linha;
}

void EditorLinha::lembrar(const std::string& linha) {
  if (linha.empty()) return;
  HistEvent evento;
  ::history(estado_->historia, &evento, H_ENTER, linha.c_str());
}

int EditorLinha::Estado::ler_caracter(EditLine* editor, wchar_t* caracter) {
  char bytes[MB_LEN_MAX];
  std::size_t tomados = 0;
  for (;;) {
    switch (esperar_pela_entrada(STDIN_FILENO)) {
      case Chegada::entrada:
        break;
      case Chegada::ctrl_c:
        // The read is cut short: the editor gives up the line.
        errno = EINTR;
        return -1;
      case Chegada::janela_mudou:
        ::el_resize(editor);
        continue;
      case Chegada::de_volta:
        // Brought back after Ctrl-Z: the shell wrote over the line.
        ::el_set(editor, EL_REFRESH);
        continue;
      case Chegada::nada:
        return -1;
    }
    const ssize_t n = ::read(STDIN_FILENO, bytes + tomados, 1);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return static_cast<int>(n);
    ++tomados;
    for (;;) {
      std::mbstate_t estado{};
      const std::size_t resultado = std::mbrtowc(caracter, bytes, tomados, &estado);
      if (resultado == static_cast<std::size_t>(-2) && tomados < sizeof bytes) break;
      if (resultado < static_cast<std::size_t>(-2)) return 1;
      // No character: as the editor's own reader does, the bytes go and
      // the last one may start one.
      if (tomados == 1) {
        tomados = 0;
        break;
      }
      bytes[0] = bytes[tomados - 1];
      tomados = 1;
    }
  }
}

char* EditorLinha::Estado::prompt_de(EditLine* editor) {
  Estado* proprio = nullptr;
  ::el_get(editor, EL_CLIENTDATA, &proprio);
  return proprio->prompt.data();
}

unsigned char EditorLinha::Estado::completar(EditLine* editor, int) {
  Estado* proprio = nullptr;
  ::el_get(editor, EL_CLIENTDATA, &proprio);
  const LineInfo* linha = ::el_line(editor);
  const auto troca =
      proprio->ao_tab(std::string_view(linha->buffer, static_cast<std::size_t>(linha->cursor - linha->buffer)));
  if (!troca) return CC_ERROR;
  if (troca->cortada) return CC_NEWLINE;
  if (troca->apagar > 0) ::el_deletestr(editor, static_cast<int>(troca->apagar));
  if (!troca->inserir.empty() && ::el_insertstr(editor, troca->inserir.c_str()) != 0) return CC_ERROR;
  if (troca->lista.empty()) return CC_REFRESH;
  std::fputs("\n", stdout);
  std::fwrite(troca->lista.data(), 1, troca->lista.size(), stdout);
  std::fflush(stdout);
  return CC_REDISPLAY;
}

}  // namespace quibrel
