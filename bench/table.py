"""The one table the measurements end in."""

HEADINGS = ("Measure", "Varko", "Compared with", "Ratio", "Goal", "Met")


def number(value, digits=1):
    return f"{value:,.{digits}f}".replace(",", " ")


def ratio(value, reference):
    if reference == 0:
        return "equal" if value == 0 else "n/a"
    return f"{value / reference:.3f}"


def render(title, rows, headings=HEADINGS, text_columns=(0, 2, 4)):
    """rows: tuples of one cell per heading, or a string for a section line. Text columns are
    aligned to the left, figures to the right."""
    cells = [r for r in rows if not isinstance(r, str)]
    widths = [max(len(str(row[i])) for row in cells + [headings]) for i in range(len(headings))]
    rule = "+".join("-" * (w + 2) for w in widths)
    lines = [title, rule, format_row(headings, widths, text_columns), rule]
    for row in rows:
        lines.append(f" {row}" if isinstance(row, str) else format_row(row, widths, text_columns))
    lines.append(rule)
    return "\n".join(lines)


def format_row(row, widths, text_columns):
    aligned = [str(cell).ljust(w) if i in text_columns else str(cell).rjust(w)
               for i, (cell, w) in enumerate(zip(row, widths))]
    return " " + " | ".join(aligned)
