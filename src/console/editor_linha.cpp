/*
 * Drives libedit to read one line at a time, with a history and Tab bound to completion. The
 * constructor leaves `this` with the editor as client data, and the static callbacks fetch it back
 * to reach the prompt and the completion function. A line read enters the history only when the
 * caller hands it to lembrar.
 */
#include "console/editor_linha.h"

#include <cstdio>

namespace quibrel {

namespace {
constexpr int linhas_na_historia = 500;
// Wide, because libedit keeps the names of a function added through the
// narrow call in copies that it never frees.
constexpr const wchar_t* nome_da_completacao = L"quibrel-completar";
}  // namespace

EditorLinha::EditorLinha(AoTab ao_tab)
    : ao_tab_(std::move(ao_tab)),
      historia_(::history_init()),
      editor_(::el_init("quibrel", stdin, stdout, stderr)) {
  // The editor keeps `this` as a bare pointer, so the object must stay at one address.
  HistEvent evento;
  ::history(historia_, &evento, H_SETSIZE, linhas_na_historia);
  ::history(historia_, &evento, H_SETUNIQUE, 1);
  ::el_set(editor_, EL_CLIENTDATA, this);
  ::el_set(editor_, EL_EDITOR, "emacs");
  ::el_set(editor_, EL_PROMPT, &EditorLinha::prompt_de);
  ::el_set(editor_, EL_HIST, ::history, historia_);
  ::el_wset(editor_, EL_ADDFN, nome_da_completacao, L"Completa um directorio depois de CD",
            &EditorLinha::completar);
  ::el_wset(editor_, EL_BIND, L"^I", nome_da_completacao, nullptr);
  // No el_source: the program reads no configuration file.
}

// The editor goes first, since it still refers to the history.
EditorLinha::~EditorLinha() {
  ::el_end(editor_);
  ::history_end(historia_);
}

EditorLinha::Resultado EditorLinha::ler(std::string prompt, std::string& linha) {
  // Kept in a member because prompt_de hands out a pointer into it while el_gets runs.
  prompt_ = std::move(prompt);
  int tamanho = 0;
  const char* lida = ::el_gets(editor_, &tamanho);
  // With a null line, a count of 0 means end of input and -1 an error.
  if (lida == nullptr) return tamanho == 0 ? Resultado::fim : Resultado::falhou;
  linha.assign(lida, static_cast<std::size_t>(tamanho));
  if (!linha.empty() && linha.back() == '\n') linha.pop_back();
  return Resultado::linha;
}

void EditorLinha::lembrar(const std::string& linha) {
  if (linha.empty()) return;
  HistEvent evento;
  ::history(historia_, &evento, H_ENTER, linha.c_str());
}

char* EditorLinha::prompt_de(EditLine* editor) {
  EditorLinha* proprio = nullptr;
  ::el_get(editor, EL_CLIENTDATA, &proprio);
  return proprio->prompt_.data();
}

unsigned char EditorLinha::completar(EditLine* editor, int) {
  EditorLinha* proprio = nullptr;
  ::el_get(editor, EL_CLIENTDATA, &proprio);
  // The buffer has no terminating null; the cursor bounds the text. With "cd ab" and the cursor
  // before "b", the function gets "cd a".
  const LineInfo* linha = ::el_line(editor);
  const auto troca =
      proprio->ao_tab_(std::string_view(linha->buffer, static_cast<std::size_t>(linha->cursor - linha->buffer)));
  if (!troca) return CC_ERROR;
  if (troca->apagar > 0) ::el_deletestr(editor, static_cast<int>(troca->apagar));
  if (!troca->inserir.empty() && ::el_insertstr(editor, troca->inserir.c_str()) != 0) return CC_ERROR;
  if (troca->lista.empty()) return CC_REFRESH;
  // This output bypasses the editor, so CC_REDISPLAY makes it draw prompt and line anew below the
  // list.
  std::fputs("\n", stdout);
  std::fwrite(troca->lista.data(), 1, troca->lista.size(), stdout);
  std::fflush(stdout);
  return CC_REDISPLAY;
}

}  // namespace quibrel
