# Prints cells of the first sheet of a workbook as openpyxl reads them: "A1=str:texto" per line.
import sys, openpyxl
wb = openpyxl.load_workbook(sys.argv[1])
ws = wb.worksheets[0]
for ref in sys.argv[2:]:
    v = ws[ref].value
    if hasattr(v, "strftime"):
        print("%s=data:%s" % (ref, v.strftime("%d/%m/%Y")))
    elif isinstance(v, (int, float)) and not isinstance(v, bool):
        print("%s=num:%r" % (ref, v))
    else:
        print("%s=%s:%s" % (ref, type(v).__name__, v))
