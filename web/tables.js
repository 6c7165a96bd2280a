// A table of the game's figures ({caption, headings, rows}, every text the
// game's own), in a box of its own that scrolls sideways when the screen
// is narrower than the table, by the keyboard too.
export function tableOf(t) {
  const box = document.createElement('div');
  box.className = 'table-box';
  box.tabIndex = 0;
  box.setAttribute('role', 'region');
  box.setAttribute('aria-label', t.caption);
  const table = document.createElement('table');
  table.className = 'figures';
  table.createCaption().textContent = t.caption;
  const head = table.createTHead().insertRow();
  for (const h of t.headings) {
    const th = document.createElement('th');
    th.scope = 'col';
    th.textContent = h;
    head.appendChild(th);
  }
  const body = table.createTBody();
  for (const row of t.rows) {
    const tr = body.insertRow();
    row.forEach((text, i) => {
      // The first column names the row; the figures after it stand
      // right-aligned, words left.
      const cell = i === 0 ? document.createElement('th') : tr.insertCell();
      if (i === 0) {
        cell.scope = 'row';
        tr.appendChild(cell);
      }
      cell.textContent = text;
      if (i > 0 && /[A-Za-z]{2}/.test(text)) cell.className = 'words';
    });
  }
  box.appendChild(table);
  return box;
}
