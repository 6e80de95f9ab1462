# Damaged and oversized workbooks for the workbook reader's tests. The small ones are kept in the
# repository (tests/workbooks/dados/hostis); run this script to write them again:
#   python3 planilha_hostis.py tests/workbooks/dados/hostis
# Files too large to keep are written by the tests when they run:
#   python3 planilha_hostis.py PASTA textos-grandes     (shared strings past 500 MB of text)
#   python3 planilha_hostis.py PASTA linhas N           (a valid sheet of N rows, one column)
import io, os, struct, sys, zipfile
import xlwt

pasta = sys.argv[1]
qual = sys.argv[2] if len(sys.argv) > 2 else "todos"

M = "http://schemas.openxmlformats.org/spreadsheetml/2006/main"
R = "http://schemas.openxmlformats.org/officeDocument/2006/relationships"
P = "http://schemas.openxmlformats.org/package/2006/relationships"


def xlsx(nome, planilha, compartilhados=None):
    """A minimal package; `planilha` and `compartilhados` are the XML of the sheet and of the shared
    strings (bytes, str or a function writing into a file object)."""
    with zipfile.ZipFile(os.path.join(pasta, nome), "w", zipfile.ZIP_DEFLATED, compresslevel=9) as z:
        z.writestr("[Content_Types].xml",
                   '<?xml version="1.0" encoding="UTF-8"?><Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">'
                   '<Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/>'
                   '<Default Extension="xml" ContentType="application/xml"/></Types>')
        z.writestr("_rels/.rels", '<?xml version="1.0" encoding="UTF-8"?><Relationships xmlns="%s">'
                   '<Relationship Id="rId1" Type="%s/officeDocument" Target="xl/workbook.xml"/></Relationships>' % (P, R))
        z.writestr("xl/workbook.xml", '<?xml version="1.0" encoding="UTF-8"?><workbook xmlns="%s" xmlns:r="%s">'
                   '<sheets><sheet name="Dados" sheetId="1" r:id="rId1"/></sheets></workbook>' % (M, R))
        rels = '<Relationship Id="rId1" Type="%s/worksheet" Target="worksheets/sheet1.xml"/>' % R
        if compartilhados is not None:
            rels += '<Relationship Id="rId2" Type="%s/sharedStrings" Target="sharedStrings.xml"/>' % R
        z.writestr("xl/_rels/workbook.xml.rels",
                   '<?xml version="1.0" encoding="UTF-8"?><Relationships xmlns="%s">%s</Relationships>' % (P, rels))
        for parte, conteudo in (("xl/worksheets/sheet1.xml", planilha), ("xl/sharedStrings.xml", compartilhados)):
            if conteudo is None:
                continue
            with z.open(parte, "w", force_zip64=True) as f:
                if callable(conteudo):
                    conteudo(f)
                else:
                    f.write(conteudo.encode() if isinstance(conteudo, str) else conteudo)


def folha(linhas):
    return '<?xml version="1.0" encoding="UTF-8"?><worksheet xmlns="%s"><sheetData>%s</sheetData></worksheet>' % (M, linhas)


def sst(itens, quantidade):
    def escreve(f):
        f.write(('<?xml version="1.0" encoding="UTF-8"?><sst xmlns="%s" uniqueCount="%d">' % (M, quantidade)).encode())
        for bloco in itens:
            f.write(bloco)
        f.write(b"</sst>")
    return escreve


def pequenos():
    um = folha('<row r="1"><c r="A1" t="s"><v>0</v></c></row>')
    # Text nested 100 000 deep, in a shared string and in a cell's value.
    fundo = 100000
    xlsx("texto-aninhado.xlsx", um,
         '<?xml version="1.0" encoding="UTF-8"?><sst xmlns="%s"><si>%sx%s</si></sst>' % (M, "<t>" * fundo, "</t>" * fundo))
    xlsx("valor-aninhado.xlsx", folha('<row r="1"><c r="A1">%s1%s</c></row>' % ("<v>" * fundo, "</v>" * fundo)))
    # Past each spreadsheet limit.
    xlsx("linhas-demais.xlsx", folha('<row r="1"><c r="A1"><v>1</v></c></row>'
                                     '<row r="1048577"><c r="A1048577"><v>2</v></c></row>'))
    xlsx("colunas-demais.xlsx", folha('<row r="1"><c r="A1"><v>1</v></c><c r="XFE1"><v>2</v></c></row>'))
    # One shared string of 20 000 000 characters in a single run: refused before it is held whole.
    xlsx("texto-enorme.xlsx", um, sst([b"<si><t>"] + [b"x" * 1000000] * 20 + [b"</t></si>"], 1))
    xlsx("celula-grande.xlsx", folha('<row r="1"><c r="A1" t="inlineStr"><is><t>%s</t></is></c></row>' % ("x" * 32768)))
    # 5 000 001 empty shared strings (the limit is 5 000 000 entries).
    n = 5000001
    xlsx("textos-demais.xlsx", um, sst([b"<si/>" * 100000] * (n // 100000) + [b"<si/>" * (n % 100000)], n))
    # .xls whose sector chains loop: the directory's chain, and the allocation table's own chain.
    buf = io.BytesIO()
    wb = xlwt.Workbook()
    wb.add_sheet("Dados").write(0, 0, "x")
    wb.save(buf)
    base = bytearray(buf.getvalue())
    setor = 1 << struct.unpack_from("<H", base, 0x1E)[0]
    fat0 = struct.unpack_from("<I", base, 0x4C)[0]
    def entrada_fat(dados, s, valor):
        struct.pack_into("<I", dados, (fat0 + 1) * setor + 4 * s, valor)
    laco = bytearray(base)
    diretorio = struct.unpack_from("<I", laco, 0x30)[0]
    entrada_fat(laco, diretorio, diretorio)
    open(os.path.join(pasta, "laco-diretorio.xls"), "wb").write(laco)
    # The workbook stream: find its entry in the directory and make its chain point back to its start.
    laco = bytearray(base)
    d = (diretorio + 1) * setor
    for e in range(setor // 128):
        entrada = laco[d + e * 128: d + (e + 1) * 128]
        tam = struct.unpack_from("<H", entrada, 0x40)[0]
        nome = entrada[:max(0, tam - 2)].decode("utf-16-le")
        if nome in ("Workbook", "Book"):
            inicio = struct.unpack_from("<I", entrada, 0x74)[0]
            tamanho = struct.unpack_from("<I", entrada, 0x78)[0]
            if tamanho < 4096:
                # Kept in ordinary sectors so that the loop is in the main table.
                struct.pack_into("<I", laco, d + e * 128 + 0x78, 4096)
            entrada_fat(laco, inicio, inicio)
            break
    open(os.path.join(pasta, "laco-fluxo.xls"), "wb").write(laco)


def textos_grandes():
    # 16 100 strings of 32 767 characters: past 500 MB (524 288 000 bytes) of text.
    item = b"<si><t>" + b"x" * 32767 + b"</t></si>"
    xlsx("textos-grandes.xlsx", folha('<row r="1"><c r="A1" t="s"><v>0</v></c></row>'),
         sst((item * 100 for _ in range(161)), 16100))


def linhas(n):
    def escreve(f):
        f.write(('<?xml version="1.0" encoding="UTF-8"?><worksheet xmlns="%s"><sheetData>' % M).encode())
        passo = 10000
        for inicio in range(1, n + 1, passo):
            f.write("".join('<row r="%d"><c r="A%d"><v>%d</v></c></row>' % (l, l, l)
                            for l in range(inicio, min(n, inicio + passo - 1) + 1)).encode())
        f.write(b"</sheetData></worksheet>")
    xlsx("linhas-%d.xlsx" % n, escreve)


os.makedirs(pasta, exist_ok=True)
if qual == "todos":
    pequenos()
elif qual == "textos-grandes":
    textos_grandes()
elif qual == "linhas":
    linhas(int(sys.argv[3]))
