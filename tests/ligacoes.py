#!/usr/bin/env python3
"""tests/ligacoes.py SOURCES: every link of the README and docs/*.md to a
file of the tree (a Markdown link or an image) names one that is there, so
that moving a page leaves no reader at a dead end."""
import pathlib
import re
import sys

raiz = pathlib.Path(sys.argv[1])
ligacao = re.compile(r"\]\(([^)#\s]+)[^)]*\)|src=\"([^\"]+)\"")
mortas = []
for pagina in [raiz / "README.md", *sorted((raiz / "docs").glob("*.md"))]:
    for numero, linha in enumerate(pagina.read_text().splitlines(), 1):
        for achado in ligacao.finditer(linha):
            alvo = achado.group(1) or achado.group(2)
            if re.match(r"[a-z]+:", alvo):
                continue
            if not (pagina.parent / alvo).exists():
                mortas.append(f"{pagina.relative_to(raiz)}:{numero}: {alvo} is not there")
print("\n".join(mortas) or "every link is there")
sys.exit(1 if mortas else 0)
