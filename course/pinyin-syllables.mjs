// Splits tone-marked pinyin ("Jí'ěrjísīsītǎn", "xièxie nín de bāngzhù") into
// tone-numbered syllables ("ji2 er3 ji2 si1 si1 tan3", "xie4 xie5 nin2 de5
// bang1 zhu4"), the spelling espeak-ng's Mandarin pinyin voice reads.
// Tone marks give tones 1 to 4; a syllable without a mark is neutral (5).
// ü is written v. An erhua r ("nǎr") is read as a light er: "na3 er5".

const syllableList = `
a ai an ang ao ba bai ban bang bao bei ben beng bi bian biao bie bin bing bo bu
ca cai can cang cao ce cen ceng ci cong cou cu cuan cui cun cuo
cha chai chan chang chao che chen cheng chi chong chou chu chua chuai chuan chuang chui chun chuo
da dai dan dang dao de dei den deng di dia dian diao die ding diu dong dou du duan dui dun duo
e ei en eng er fa fan fang fei fen feng fo fou fu
ga gai gan gang gao ge gei gen geng gong gou gu gua guai guan guang gui gun guo
ha hai han hang hao he hei hen heng hong hou hu hua huai huan huang hui hun huo
ji jia jian jiang jiao jie jin jing jiong jiu ju juan jue jun
ka kai kan kang kao ke kei ken keng kong kou ku kua kuai kuan kuang kui kun kuo
la lai lan lang lao le lei leng li lia lian liang liao lie lin ling liu lo long lou lu luan lun luo lv lve
ma mai man mang mao me mei men meng mi mian miao mie min ming miu mo mou mu
na nai nan nang nao ne nei nen neng ni nian niang niao nie nin ning niu nong nou nu nuan nuo nv nve
o ou pa pai pan pang pao pei pen peng pi pian piao pie pin ping po pou pu
qi qia qian qiang qiao qie qin qing qiong qiu qu quan que qun
ran rang rao re ren reng ri rong rou ru rua ruan rui run ruo
sa sai san sang sao se sen seng si song sou su suan sui sun suo
sha shai shan shang shao she shei shen sheng shi shou shu shua shuai shuan shuang shui shun shuo
ta tai tan tang tao te teng ti tian tiao tie ting tong tou tu tuan tui tun tuo
wa wai wan wang wei wen weng wo wu xi xia xian xiang xiao xie xin xing xiong xiu xu xuan xue xun
ya yan yang yao ye yi yin ying yo yong you yu yuan yue yun
za zai zan zang zao ze zei zen zeng zi zong zou zu zuan zui zun zuo
zha zhai zhan zhang zhao zhe zhei zhen zheng zhi zhong zhou zhu zhua zhuai zhuan zhuang zhui zhun zhuo
`;
const syllables = new Set(syllableList.split(/\s+/).filter(Boolean));
const longestSyllable = 6;

const toneMarks = {
  ā: ['a', 1], á: ['a', 2], ǎ: ['a', 3], à: ['a', 4],
  ē: ['e', 1], é: ['e', 2], ě: ['e', 3], è: ['e', 4],
  ī: ['i', 1], í: ['i', 2], ǐ: ['i', 3], ì: ['i', 4],
  ō: ['o', 1], ó: ['o', 2], ǒ: ['o', 3], ò: ['o', 4],
  ū: ['u', 1], ú: ['u', 2], ǔ: ['u', 3], ù: ['u', 4],
  ǖ: ['v', 1], ǘ: ['v', 2], ǚ: ['v', 3], ǜ: ['v', 4], ü: ['v', 0],
};

// One run of letters (no blank, apostrophe or hyphen) as bare letters with
// the tone of each letter (0 where unmarked).
function stripTones(run) {
  const letters = [];
  const tones = [];
  for (const ch of run.normalize('NFC').toLowerCase()) {
    const mark = toneMarks[ch];
    letters.push(mark ? mark[0] : ch);
    tones.push(mark ? mark[1] : 0);
  }
  return { letters: letters.join(''), tones };
}

// Every way to split the run into syllables, longest first; the first full
// split wins. Pinyin's apostrophe rule makes that split the intended one.
function splitRun(letters, start = 0) {
  if (start === letters.length) return [];
  for (let end = Math.min(letters.length, start + longestSyllable + 1); end > start; end--) {
    const piece = letters.slice(start, end);
    // Erhua only closes a run ("nǎr", "yìdiǎnr"), so "Zhōngguórén" stays guo ren.
    const erhua = end === letters.length && piece.length > 1 && piece.endsWith('r') && syllables.has(piece.slice(0, -1));
    if (!syllables.has(piece) && !erhua) continue;
    const rest = splitRun(letters, end);
    if (rest !== null) return [[start, end], ...rest];
  }
  return null;
}

export function numberedPinyinSyllables(pinyin) {
  const out = [];
  for (const run of pinyin.split(/[\s'’-]+/).filter(Boolean)) {
    const { letters, tones } = stripTones(run);
    const parts = splitRun(letters);
    if (parts === null) throw new Error(`pinyin "${pinyin}": cannot split "${run}" into syllables`);
    for (const [start, end] of parts) {
      const tone = tones.slice(start, end).find((t) => t > 0) ?? 0;
      const piece = letters.slice(start, end);
      const erhua = !syllables.has(piece);
      out.push(`${erhua ? piece.slice(0, -1) : piece}${tone === 0 ? 5 : tone}`);
      if (erhua) out.push('er5');
    }
  }
  return out;
}
