# Writes a plain .xlsx of N rows by C columns for the workbook benchmark, straight as XML parts
# (openpyxl takes minutes at this size): a header row, then rows mixing shared texts, inline-free
# numbers, decimals and dates (a date style), as statements from insurers look.
#   python3 gera_planilha_grande.py ARQUIVO LINHAS [COLUNAS]
import sys, zipfile

arquivo = sys.argv[1]
linhas = int(sys.argv[2])
colunas = int(sys.argv[3]) if len(sys.argv) > 3 else 12

def letra(c):
    s = ""
    while c:
        c, r = divmod(c - 1, 26)
        s = chr(65 + r) + s
    return s

letras = [letra(c) for c in range(1, colunas + 1)]
textos = ["EMPRESA %d LTDA" % i for i in range(5000)] + ["Coluna %d" % c for c in range(1, colunas + 1)]

M = "http://schemas.openxmlformats.org/spreadsheetml/2006/main"
R = "http://schemas.openxmlformats.org/officeDocument/2006/relationships"
P = "http://schemas.openxmlformats.org/package/2006/relationships"

with zipfile.ZipFile(arquivo, "w", zipfile.ZIP_DEFLATED) as z:
    z.writestr("[Content_Types].xml",
        '<?xml version="1.0" encoding="UTF-8"?><Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">'
        '<Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/>'
        '<Default Extension="xml" ContentType="application/xml"/>'
        '<Override PartName="/xl/workbook.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml"/>'
        '<Override PartName="/xl/worksheets/sheet1.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml"/>'
        '<Override PartName="/xl/sharedStrings.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.sharedStrings+xml"/>'
        '<Override PartName="/xl/styles.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.styles+xml"/>'
        '</Types>')
    z.writestr("_rels/.rels", '<?xml version="1.0" encoding="UTF-8"?><Relationships xmlns="%s">'
        '<Relationship Id="rId1" Type="%s/officeDocument" Target="xl/workbook.xml"/></Relationships>' % (P, R))
    z.writestr("xl/workbook.xml", '<?xml version="1.0" encoding="UTF-8"?><workbook xmlns="%s" xmlns:r="%s">'
        '<sheets><sheet name="Dados" sheetId="1" r:id="rId1"/></sheets></workbook>' % (M, R))
    z.writestr("xl/_rels/workbook.xml.rels", '<?xml version="1.0" encoding="UTF-8"?><Relationships xmlns="%s">'
        '<Relationship Id="rId1" Type="%s/worksheet" Target="worksheets/sheet1.xml"/>'
        '<Relationship Id="rId2" Type="%s/sharedStrings" Target="sharedStrings.xml"/>'
        '<Relationship Id="rId3" Type="%s/styles" Target="styles.xml"/></Relationships>' % (P, R, R, R))
    z.writestr("xl/styles.xml", '<?xml version="1.0" encoding="UTF-8"?><styleSheet xmlns="%s">'
        '<cellXfs count="2"><xf numFmtId="0"/><xf numFmtId="14"/></cellXfs></styleSheet>' % M)
    z.writestr("xl/sharedStrings.xml", '<?xml version="1.0" encoding="UTF-8"?><sst xmlns="%s" count="%d" uniqueCount="%d">%s</sst>'
        % (M, len(textos), len(textos), "".join("<si><t>%s</t></si>" % t for t in textos)))
    with z.open("xl/worksheets/sheet1.xml", "w", force_zip64=True) as f:
        f.write(('<?xml version="1.0" encoding="UTF-8"?><worksheet xmlns="%s"><sheetData>' % M).encode())
        cab = "".join('<c r="%s1" t="s"><v>%d</v></c>' % (letras[c], 5000 + c) for c in range(colunas))
        f.write(('<row r="1">%s</row>' % cab).encode())
        bloco = []
        for l in range(2, linhas + 1):
            cel = []
            for c in range(colunas):
                ref = "%s%d" % (letras[c], l)
                k = c % 4
                if k == 0:
                    cel.append('<c r="%s" t="s"><v>%d</v></c>' % (ref, (l * 7 + c) % 5000))
                elif k == 1:
                    cel.append('<c r="%s"><v>%d</v></c>' % (ref, l * 13 + c))
                elif k == 2:
                    cel.append('<c r="%s"><v>%d.%02d</v></c>' % (ref, l % 9973, (l + c) % 100))
                else:
                    cel.append('<c r="%s" s="1"><v>%d</v></c>' % (ref, 40000 + (l + c) % 3000))
            bloco.append('<row r="%d">%s</row>' % (l, "".join(cel)))
            if len(bloco) >= 2000:
                f.write("".join(bloco).encode())
                bloco = []
        f.write(("".join(bloco) + "</sheetData></worksheet>").encode())
