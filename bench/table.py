"""The one table the measurements end in."""

HEADINGS = ("Measure", "Varko", "Compared with", "Ratio", "Goal", "Met")


def number(value, digits=1):
    return f"{value:,.{digits}f}".replace(",", " ")


def ratio(value, reference):
    if reference == 0:
        return "equal" if value == 0 else "n/a"
    return f"{value / reference:.3f}"


def render(title, rows):
    """rows: tuples of six cells, or a string for a section line."""
    cells = [r for r in rows if not isinstance(r, str)]
    widths = [max(len(str(row[i])) for row in cells + [HEADINGS]) for i in range(6)]
    rule = "+".join("-" * (w + 2) for w in widths)
    lines = [title, rule, format_row(HEADINGS, widths), rule]
    for row in rows:
        lines.append(f" {row}" if isinstance(row, str) else format_row(row, widths))
    lines.append(rule)
    return "\n".join(lines)


def format_row(row, widths):
    # Text columns to the left, figures to the right.
    aligned = [str(cell).ljust(w) if i in (0, 2, 4) else str(cell).rjust(w)
               for i, (cell, w) in enumerate(zip(row, widths))]
    return " " + " | ".join(aligned)
