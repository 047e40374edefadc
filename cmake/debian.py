#!/usr/bin/env python3
"""The Debian package's documents, made from the project's own files.

  debian.py changelog CHANGELOG.md VERSION MAINTAINER OUT
      Debian's changelog format from CHANGELOG.md, whose newest section
      must be VERSION: each "## VERSION (YYYY-MM-DD)" a version, each
      "- " item (its lines indented by two spaces) one change.
  debian.py copyright LICENSE MAINTAINER OUT
      The copyright file in Debian's machine-readable format, with the
      notice and the text of LICENSE.
"""

import datetime
import email.utils
import re
import sys
import textwrap

SECCAO = re.compile(r"## (\S+) \((\d{4})-(\d{2})-(\d{2})\)$")
COLUNAS = 80


def falhar(ficheiro, numero, texto):
    sys.exit(f"{ficheiro}:{numero}: {texto}")


def ler_versoes(caminho):
    """[(version, date, [change, ...], the heading's line number)], as the
    file has them."""
    versoes = []
    item = None
    with open(caminho, encoding="utf-8") as ficheiro:
        for numero, linha in enumerate(ficheiro, 1):
            linha = linha.rstrip("\n")
            seccao = SECCAO.match(linha)
            if seccao:
                versao, *data = seccao.groups()
                versoes.append((versao, datetime.date(*map(int, data)), [], numero))
                item = None
            elif not versoes or not linha.strip():
                item = None
            elif linha.startswith("- "):
                item = [linha[2:]]
                versoes[-1][2].append(item)
            elif linha.startswith("  ") and item is not None:
                item.append(linha.strip())
            else:
                falhar(caminho, numero, "a version's section holds only '- ' items")
    return [(versao, data, [" ".join(item).replace("`", "") for item in itens], linha)
            for versao, data, itens, linha in versoes]


def changelog(origem, versao, responsavel, destino):
    versoes = ler_versoes(origem)
    if not versoes:
        falhar(origem, 1, f"no section '## {versao} (YYYY-MM-DD)'")
    if versoes[0][0] != versao:
        falhar(origem, versoes[0][3], f"the newest section is version {versoes[0][0]}; the build's is {versao}")
    for numero, data, itens, linha in versoes:
        if not itens:
            falhar(origem, linha, f"version {numero} lists no change")
    for (numero, data, _, _), (antes, data_antes, _, linha) in zip(versoes, versoes[1:]):
        if data_antes >= data:
            falhar(origem, linha, f"version {antes} must be older than {numero}, above it")
    partes = []
    for numero, data, itens, _ in versoes:
        # Noon UTC, so that the day is the same the world over.
        quando = datetime.datetime.combine(data, datetime.time(12), datetime.timezone.utc)
        linhas = [textwrap.fill(item, COLUNAS - 1, initial_indent="  * ", subsequent_indent="    ",
                                break_on_hyphens=False) for item in itens]
        partes.append(f"quibrel ({numero}) unstable; urgency=medium\n\n" + "\n".join(linhas) +
                      f"\n\n -- {responsavel}  {email.utils.format_datetime(quando)}\n")
    with open(destino, "w", encoding="utf-8") as saida:
        saida.write("\n".join(partes))


def copyright(origem, responsavel, destino):
    with open(origem, encoding="utf-8") as ficheiro:
        linhas = ficheiro.read().splitlines()
    avisos = [i for i, linha in enumerate(linhas) if linha.startswith("Copyright (c) ")]
    if len(avisos) != 1:
        falhar(origem, 1, "one line 'Copyright (c) YEAR WHO' expected")
    texto = linhas[avisos[0] + 1:]
    while texto and not texto[0].strip():
        texto.pop(0)
    corpo = "\n".join(" " + linha if linha.strip() else " ." for linha in texto)
    with open(destino, "w", encoding="utf-8") as saida:
        saida.write("Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/\n"
                    "Upstream-Name: quibrel\n"
                    f"Upstream-Contact: {responsavel}\n"
                    "\n"
                    "Files: *\n"
                    f"Copyright: {linhas[avisos[0]][len('Copyright (c) '):]}\n"
                    # Debian's name for the MIT licence of this text.
                    "License: Expat\n"
                    "\n"
                    "License: Expat\n"
                    f"{corpo}\n")


if __name__ == "__main__":
    if len(sys.argv) == 6 and sys.argv[1] == "changelog":
        changelog(*sys.argv[2:])
    elif len(sys.argv) == 5 and sys.argv[1] == "copyright":
        copyright(*sys.argv[2:])
    else:
        sys.exit(__doc__)
