"""Finishes the site: the service worker with the list of the site's files
and a version made from their bytes, then a gzip and a brotli copy beside
every file, for a server that sends them to a browser that takes them.

Usage: sitio.py SITE SERVICO_TEMPLATE FILE...
  FILE  the site's files, by their names in SITE (servico.js aside)
"""

import gzip
import hashlib
import json
import os
import sys

import brotli


def main():
    sitio, modelo, nomes = sys.argv[1], sys.argv[2], sorted(sys.argv[3:])
    impressao = hashlib.sha256()
    for nome in nomes:
        with open(os.path.join(sitio, nome), 'rb') as ficheiro:
            impressao.update(nome.encode() + b'\0' + ficheiro.read())
    with open(modelo, encoding='utf-8') as ficheiro:
        servico = ficheiro.read()
    servico = (servico.replace('@VERSAO@', impressao.hexdigest()[:16])
               .replace('@FICHEIROS@', json.dumps(nomes)))
    with open(os.path.join(sitio, 'servico.js'), 'w', encoding='utf-8') as ficheiro:
        ficheiro.write(servico)
    for nome in nomes + ['servico.js']:
        caminho = os.path.join(sitio, nome)
        with open(caminho, 'rb') as ficheiro:
            dados = ficheiro.read()
        # mtime 0: the same bytes make the same archive.
        with open(caminho + '.gz', 'wb') as saida:
            saida.write(gzip.compress(dados, 9, mtime=0))
        with open(caminho + '.br', 'wb') as saida:
            saida.write(brotli.compress(dados, quality=11))


if __name__ == '__main__':
    main()
