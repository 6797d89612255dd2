// Staff-review deferral of the published course's syllable clips.
//
// The syllable readings of the four Central Asian editions (Kazakh, Uzbek,
// Kyrgyz, Tajik) of the practical Chinese course 01 were published before a
// staff member reviewed them. Exactly those clips, identified by their word,
// file digest and size, course version and source document, are excused from
// the review rule. The Turkmen edition has none: its syllable clips are never
// deferred. The data below is fixed when the program is built and never
// changes while it runs.
import { isJsonObject, memberOf } from './json-values.js';

const deferralPolicyMarker = 'central-asia-staff-review-after-publication-20261026-v1';

// Looked up with whatever a lesson carries, a text or not.
/** @type {Set<unknown>} */
const deferredCourseVersions = new Set([
  '20261025-v1-platform-v1-kk',
  '20261025-v1-platform-v1-uz',
  '20261025-v1-platform-v1-ky',
  '20261025-v1-platform-v1-tg',
]);

const courseIdStem = 'central-asia-practical-chinese-01-';

// The edition's course id is the stem followed by the part of the course
// version id after its last hyphen: "...-kk" belongs to "...-01-kk".
/**
 * @param {unknown} courseId
 * @param {unknown} courseVersionId
 */
function followsCourseIdRule(courseId, courseVersionId) {
  if (typeof courseId !== 'string' || typeof courseVersionId !== 'string') return false;
  return courseId === courseIdStem + courseVersionId.slice(courseVersionId.lastIndexOf('-') + 1);
}

// The table below is written by course/generate-clips.mjs from the course
// manifest and its syllable clip files; regenerate it rather than editing it.
// BEGIN GENERATED DEFERRAL TABLE
const expectedSourceDocumentSha256 = 'cd35850c2a779d476dda5042b17ef7806f15bb759a5411616610df24baaadb61';
// word id: [clip digest, clip size in bytes, Chinese text, pinyin]
const deferralRows = [
  ["CAZH01-U01-W01", "de1a8d4921493cc4102c66c22eb865e441f0c8ca6bef5d7f9808b5c2effc57aa", 3577, "我", "wǒ"],
  ["CAZH01-U01-W02", "b86e67b336de37abb7445a55d65d02eb5cfaecec08f0b7c08450abf78773c292", 3577, "你", "nǐ"],
  ["CAZH01-U01-W03", "485bbf9c91f6b2da84c0111de939e436d1439fd131533a53cc49abe5b1db0786", 3793, "您", "nín"],
  ["CAZH01-U01-W04", "0501ce2d557004d35a735c617c601ccbfd9b5f5e86b6356e0def1ee61dd559da", 3468, "他", "tā"],
  ["CAZH01-U01-W05", "95e7b4ccb2567c03449be3de50fb08c14bfe2f23ddac94d4dbe25aad07778cc2", 3468, "她", "tā"],
  ["CAZH01-U01-W06", "ee0b24185846392207ee8c6909f6cf3a8f38f8d12a3bf617ac41d88b4b620183", 5413, "我们", "wǒmen"],
  ["CAZH01-U01-W07", "97ebdda85d690236d8592330eaaf46ab3b14a4f331926af0cdff4ed35f9359f4", 5413, "你们", "nǐmen"],
  ["CAZH01-U01-W08", "b7dd60c70ef2358ca7c734e2d1065b6f2deabb9da78a5376be092d8f56cdd49f", 5305, "他们", "tāmen"],
  ["CAZH01-U01-W09", "988e1d8478dfa0f7f498897bf1fbada7c7a1da02f17eb33a5fa2f300d865cfc5", 3577, "是", "shì"],
  ["CAZH01-U01-W10", "4564c91c38b72ae1c7b5ec7ff4ba4fb516dca8db29d7785117737c915f46582a", 3468, "不", "bù"],
  ["CAZH01-U01-W11", "9e0fc237099b7014c75eaae49b912fb43c02e5bf47bbd5619ae7e6aafa3bbfaf", 3901, "叫", "jiào"],
  ["CAZH01-U01-W12", "770722cbbda99dfeffdd6e09699e93f91c73ebd8bf3d232cc679ac031e4c69a8", 5845, "名字", "míngzi"],
  ["CAZH01-U01-W13", "7b8df85732bfad43c5c5116fd4b4f5ed858492ee10a0adbff3f6c841676932fb", 5521, "什么", "shénme"],
  ["CAZH01-U01-W14", "6ae99182b03989c8757550aec996fe818809e132c823ee69c4e1a94687031d4c", 3685, "谁", "shéi"],
  ["CAZH01-U01-W15", "fa79a4c890a89db82cbd6666c6dab0d4cf2feafe39175a9e1561023fcfba8495", 3901, "很", "hěn"],
  ["CAZH01-U01-W16", "707c64624990002b96775a784fa9112c2795defdbed16089e747dfe1d934defe", 6061, "你好", "nǐ hǎo"],
  ["CAZH01-U01-W17", "0b1cda222ddbc4fb96567edccfe8bce8e5339455364a6ffef3fb4780c05be609", 6277, "您好", "nín hǎo"],
  ["CAZH01-U01-W18", "24546fe305801f0174c0ddcae820d35d177c28a5d644abe08b6ac6c24e2901d1", 8329, "早上好", "zǎoshang hǎo"],
  ["CAZH01-U01-W19", "3b791f0d9794b20fde8c673dd80e6fde9bf7ce92287626007051fe473610392d", 8437, "晚上好", "wǎnshang hǎo"],
  ["CAZH01-U01-W20", "127225cbd47ccc208cd83f3365376283b1b8faf4615f3b731481fd963c354e6c", 5953, "再见", "zàijiàn"],
  ["CAZH01-U01-W21", "a007615409a98686ec49d6f7632e30bb298191984a764b251e6c61810cfc39ca", 5629, "谢谢", "xièxie"],
  ["CAZH01-U01-W22", "0a97952af7265b996656db2a9dfde398ef6cf67321ca87cff6ec6b6f654bf36d", 7789, "不客气", "bú kèqi"],
  ["CAZH01-U01-W23", "fbc4f9dbde40d66239608eb88406f09af88ecbe753f6f56db3a8cc6431803ab0", 7573, "对不起", "duìbuqǐ"],
  ["CAZH01-U01-W24", "33d637be7a3dcd4d39846a3e975fff34820df29e306efaed71312f40d62cf5b3", 8113, "没关系", "méi guānxi"],
  ["CAZH01-U01-W25", "fbcf5868c09459030aab44acd109ee6e3805c20b81e868d8a0fc5ec6c7315081", 4225, "请", "qǐng"],
  ["CAZH01-U01-W26", "685109aed12562a9da165ee3142368b9b30aae8f5bd0d04c7e6f7ac29cfbb958", 3793, "好", "hǎo"],
  ["CAZH01-U01-W27", "89a1186415a204f36787633cf1e5c8be09dc03343964c1a32443773d4e5901c1", 5737, "老师", "lǎoshī"],
  ["CAZH01-U01-W28", "39f0c200222b86ab18f58ea978cc583eda92f07c9d01ef086da40257b399247f", 5953, "学生", "xuésheng"],
  ["CAZH01-U01-W29", "14552960493b4ca2059da0404844a7fcccba84f68f892730f8131c0f518ae907", 5521, "朋友", "péngyou"],
  ["CAZH01-U01-W30", "f0abf9c1cffc55ecce67d360d2f2496f3e052cdd72db5140172939875aa1088d", 5521, "认识", "rènshi"],
  ["CAZH01-U02-W01", "a788174469a6b73cc6c28246aef9b68705875c73aae1108247ab6a1e8db6cefe", 6277, "中国", "Zhōngguó"],
  ["CAZH01-U02-W02", "74920150e6845b8e54d044e2f998c73b65e6d9e27b0efaae0515e14dce64f342", 12649, "哈萨克斯坦", "Hāsàkèsītǎn"],
  ["CAZH01-U02-W03", "a62d00a6fbaae0c9454725a8cace85854350093db3dfa8ca2e9994c785934f45", 15025, "吉尔吉斯斯坦", "Jí'ěrjísīsītǎn"],
  ["CAZH01-U02-W04", "91d15cce4fff527e19e4ba9ba0dda0c26cae2bf4729598b9b66328bd27258f0f", 14593, "乌兹别克斯坦", "Wūzībiékèsītǎn"],
  ["CAZH01-U02-W05", "f1909b1c60798875ffcff8a6b58263a2d64827a268d299985f7fbf2382fa3838", 12757, "塔吉克斯坦", "Tǎjíkèsītǎn"],
  ["CAZH01-U02-W06", "a565339acf70501bd18054c845b2e4acaf9c5780cf444978d944eb69d0fbc584", 12757, "土库曼斯坦", "Tǔkùmànsītǎn"],
  ["CAZH01-U02-W07", "c9a30e254c3bec880bec8c510e07ed0f11613ad99fe925f499e188b51ae70962", 7681, "俄罗斯", "Éluósī"],
  ["CAZH01-U02-W08", "764d0e08e77086422faa1261651f698f7a1da1743021cbda72ae596ff5e402e2", 5737, "国家", "guójiā"],
  ["CAZH01-U02-W09", "d80d02abdba38f896be18adb68e5aa3ff88b56d99149d68335d124d79e232e23", 3793, "人", "rén"],
  ["CAZH01-U02-W10", "3b94abc20f1220ac9befd8507cfb2e302981826b3306f092ed9e51182b3d41fe", 8653, "中国人", "Zhōngguórén"],
  ["CAZH01-U02-W11", "d8981391ecf1e38a1cbf370348d2b07898c7bbae7f33afb8e4a7ac7924654a72", 3577, "哪", "nǎ"],
  ["CAZH01-U02-W12", "c5e8a10d238ad75cebe0bd7a4405550ed37f4fc998f9500ce9c7a1e621f3b644", 5197, "哪儿", "nǎr"],
  ["CAZH01-U02-W13", "22098c98325c5ac937bb2d9dab10d9bedc8eceab040e9b6aa1f338b51bcaf7ac", 3469, "来", "lái"],
  ["CAZH01-U02-W14", "8040d24dfca148530ad272533bd59f85a68e5cefb89e3d6d193976bee096f6d0", 3685, "住", "zhù"],
  ["CAZH01-U02-W15", "f57596bd29e136621a26c59dba50d690e6b6c8c048015b00e45a96d09b9c8207", 3577, "在", "zài"],
  ["CAZH01-U02-W16", "4d3d421701aff058825c3b906aff3ad8e0fbc6bbda1ae44582e902bd38f6a855", 6277, "城市", "chéngshì"],
  ["CAZH01-U02-W17", "616e928ec509e18fa51615b96bf69d73e7a2b372dbca8b8b4d7c2de2011fb50e", 5737, "首都", "shǒudū"],
  ["CAZH01-U02-W18", "4b81fa25a0c9d8c8918b402d7bde3ac881b5727861d2441da983174957ebb3a6", 6061, "北京", "Běijīng"],
  ["CAZH01-U02-W19", "84fc833c99ded530933be91733cb1582bb8f00f10a49d4205fd26dfdc5a535d9", 9409, "阿拉木图", "Ālāmùtú"],
  ["CAZH01-U02-W20", "afb1b8535ba892c615d0727103b578fe676177cfafcef58120c91a116fa3de75", 10381, "比什凯克", "Bǐshíkǎikè"],
  ["CAZH01-U02-W21", "0195b2df178d5f2309e4515e8001ba73eeb10a7a9956c7613134103de9f70745", 8221, "塔什干", "Tǎshígān"],
  ["CAZH01-U02-W22", "d6e1ed70e7c47b511ed0eb13782410622308f376b4e08941ef8081493f9a09e9", 8113, "杜尚别", "Dùshàngbié"],
  ["CAZH01-U02-W23", "729552772dace7878fbc80bef4bff95446eb2fd25200ffca2f7f95b0e800a294", 11785, "阿什哈巴德", "Āshíhābādé"],
  ["CAZH01-U02-W24", "39f9bcc94f2f0ab42285bf85e48904bab084e534dbc6d35e5db5bb0d9b4e80a1", 5953, "汉语", "Hànyǔ"],
  ["CAZH01-U02-W25", "1170af02056ce5ece5ff12a3cc6d54ec3182abbd31a735ca91bbdf326150c03f", 5305, "俄语", "Éyǔ"],
  ["CAZH01-U02-W26", "8ba1b6c5f8afbfe54a4d254571bb4385516ce9d6a995632dc5ca81493a81bcf5", 3793, "说", "shuō"],
  ["CAZH01-U02-W27", "601660d2c1147fa539ef37620fc8ba637f21fd7c30b460d42cf6358b6ab98126", 3577, "会", "huì"],
  ["CAZH01-U02-W28", "4fcb3f443b43fed7355be6f38154ec00327237445fffee19f669ead6089c37e9", 7465, "一点儿", "yìdiǎnr"],
  ["CAZH01-U02-W29", "2135dfdd61ce80afebe64e73b41acabf726bf8f068b449d363f7d79e431fdb52", 3901, "懂", "dǒng"],
  ["CAZH01-U02-W30", "e367b12b6d1fcdd2caba6f73e15224f4551c9cb8e8d890cb6c98b8b4aa4ad19b", 6385, "欢迎", "huānyíng"],
  ["CAZH01-U03-W01", "2120500ce59981df475d4b993231c81ab6e1909df2806afe5e89930a17f2daff", 3360, "一", "yī"],
  ["CAZH01-U03-W02", "4af4dc4efd3a218d1f6a385c2912ddd21b11862a9cd222a311fe533eaa7e5e78", 3360, "二", "èr"],
  ["CAZH01-U03-W03", "d7592bf85782b360e38a65987e55e7be94a4c0d31b0beb6fd249f43e35ac7482", 3685, "三", "sān"],
  ["CAZH01-U03-W04", "bde83355ced1c2306fd94706d7fbdb9eaaab5a406e5e5a10ff392d67152ec927", 3468, "四", "sì"],
  ["CAZH01-U03-W05", "50f5bd3af517fb7d198b2738a09f9716163d25b535a90b5bf692df7f98383eb9", 3577, "五", "wǔ"],
  ["CAZH01-U03-W06", "981c78e61613798f41b4165c4b9d5c77996707365cdfbb25eaad8a4513efd97c", 3468, "六", "liù"],
  ["CAZH01-U03-W07", "18dddc1693434170415fc3cf3ee260713f139d4e52db9fed675793b85180edae", 3685, "七", "qī"],
  ["CAZH01-U03-W08", "d82803ccb706d145ccf87bf956ab30b034bc7d6c508b6b3e95f6c65b4beb9dc8", 3360, "八", "bā"],
  ["CAZH01-U03-W09", "1f9f71b7e79a83577b4ed51295ecf748c7db2474aa32189f250501cb83613de5", 3685, "九", "jiǔ"],
  ["CAZH01-U03-W10", "da07b29dabe65064b6b86dbeca7f1f04d3deb1e374305c9cd45a8d15cf8a5004", 3793, "十", "shí"],
  ["CAZH01-U03-W11", "18367356a294a7d9ed944ec9326b21ec28b9e3900264053b42158e3f5df14a40", 4009, "零", "líng"],
  ["CAZH01-U03-W12", "50b58e482cfcf938fcc888876ffe3bebe902b1d85376baeba0e20c84b176b101", 3469, "百", "bǎi"],
  ["CAZH01-U03-W13", "4d46cf2e6463b829b0071aac378fda526d260651e82024b7d8373ad3d8627193", 3901, "千", "qiān"],
  ["CAZH01-U03-W14", "606c339c557bfa9193c1c1ff29e13c13610004ea702fe21de3f1bbfeccb860ed", 3577, "万", "wàn"],
  ["CAZH01-U03-W15", "59c2038c5ad58640b2090bc891541ded798b0bb5e16b9f6d2caf48b186014022", 4009, "两", "liǎng"],
  ["CAZH01-U03-W16", "8e8f7d993a6df2053179b9d67ce865a050f6cd9f2c422e2bcc8dcf21c5e202c6", 3685, "几", "jǐ"],
  ["CAZH01-U03-W17", "da0dc1259297e29a958eb4b36f0000fd18ec0a0899145a3f38689b9e89be6515", 5305, "多少", "duōshao"],
  ["CAZH01-U03-W18", "49aad08113334a60e4e5cff65d0e551ad5c2e47434ede3a879eff2b47320bc66", 3360, "个", "gè"],
  ["CAZH01-U03-W19", "cddf4a9a82995c2648afcfa4968209c12bdb3de5c32868732e5fd48c1455e8ee", 5845, "号码", "hàomǎ"],
  ["CAZH01-U03-W20", "3e362d1a31c96d0f30a84217e9c1530bdbc07e160e0c297078585f2c2c9d2870", 6061, "电话", "diànhuà"],
  ["CAZH01-U03-W21", "3334fc36290243edf36ced8244f0ad9c4a7262637ee4e16e7313a2bfbe57e3f3", 5953, "手机", "shǒujī"],
  ["CAZH01-U03-W22", "edab53cd7ff429e69eb3c3a7d453f4f26a1c522b1ffdfea9b3b2ab50238419a4", 3468, "岁", "suì"],
  ["CAZH01-U03-W23", "eaeb7bc72bfbc3da08282aae770155b38baa11a9e174148ba5aaf34ecfd1b111", 5413, "第一", "dì-yī"],
  ["CAZH01-U03-W24", "76e2646dded08d76232e28f6a272f7df33bfac7b012771474616c90d08d78d06", 3685, "半", "bàn"],
  ["CAZH01-U03-W25", "4fa829f2029fd68059d364fc83aff30667a706eb9a147e7bfa02a5c2be853228", 3577, "每", "měi"],
  ["CAZH01-U03-W26", "31cfd46212c987bde1c8147a393f5f07c0733a532cc381924fa8010783051cc7", 3360, "都", "dōu"],
  ["CAZH01-U03-W27", "7349a38cc1996c2b124553abfbd1b1b565f6c66cf4b8594bc5272bc2ed0322ef", 3577, "也", "yě"],
  ["CAZH01-U03-W28", "912a601eed520491a69a1a6774eae2348de6d9912784df2b0c572ec1b7994b11", 3468, "多", "duō"],
  ["CAZH01-U03-W29", "802f7214754b1bd8eaa00a6ca9d315f6bc811162dd4c71e355cf6d499766b093", 3685, "少", "shǎo"],
  ["CAZH01-U03-W30", "32389ae50a7c9b380eee4b2deffeaa204044b977a33c02427842d57f743e29cf", 5845, "数字", "shùzì"],
  ["CAZH01-U04-W01", "75a957b307d17a4ac466b79a77544b552b26075e170a4a5bc94803d6c2bdbb15", 3577, "家", "jiā"],
  ["CAZH01-U04-W02", "1e5bc173d63f5e5806d6b6f88a6244e52b5d69d75a7897daabbd5a9d53059690", 5953, "家人", "jiārén"],
  ["CAZH01-U04-W03", "2c89b9230489abb3e7311435523050c5c079d6fef3a9d348d57b18a9468e4a2f", 5197, "爸爸", "bàba"],
  ["CAZH01-U04-W04", "b2e96a85f16a42ad81a452ed0dcb565a37a33789588b7cfd21852f302fc99c58", 5089, "妈妈", "māma"],
  ["CAZH01-U04-W05", "8666ca604c07527c0b45903e7d6987baace735cc1001c78c0a6eb43008b1fa37", 5089, "哥哥", "gēge"],
  ["CAZH01-U04-W06", "01fc8cecb81b09614865c2d53b8ab2d0fc24781f589c099b287899fcc5624f1b", 5629, "姐姐", "jiějie"],
  ["CAZH01-U04-W07", "135571afa9b27533db5b2604d79ff08073c45b7bba5e0abb293a9b2fda513cf0", 5089, "弟弟", "dìdi"],
  ["CAZH01-U04-W08", "08ffa854e833b6d7318bcdb8381eb54cec4169fe32c2afcd2347983691dee01d", 5089, "妹妹", "mèimei"],
  ["CAZH01-U04-W09", "ba2517639f92a4ea32891e6c547ae77877db1c3b0312e429e2da837634b9e676", 5413, "儿子", "érzi"],
  ["CAZH01-U04-W10", "a1d25a2df055f727debc829d78cc1221d86b823c62952f0d7c3d7b0a409edb5a", 5737, "女儿", "nǚ'ér"],
  ["CAZH01-U04-W11", "7dfdb101f89a9582c815e6dce97aa76916d152e8bea210311275546a87e1f3b5", 5845, "丈夫", "zhàngfu"],
  ["CAZH01-U04-W12", "581aaf5f298e31a05fc4ab495f63509f4cec5b9394633ede0a50d911eb62e27d", 5629, "妻子", "qīzi"],
  ["CAZH01-U04-W13", "5afbf372bf4c22989f0b65ab2f22288609ad10ff4d2d214d12deb9f30bd40340", 5629, "孩子", "háizi"],
  ["CAZH01-U04-W14", "fe1f2785f363ab709385c3a6f04b041fcf48c9b0f36f5544aa530e543c123808", 5197, "爷爷", "yéye"],
  ["CAZH01-U04-W15", "d89f03e659a3ead59e0d986eb2be816d57490279b8a4ec62f3d097bd083e25db", 5305, "奶奶", "nǎinai"],
  ["CAZH01-U04-W16", "ad22bbff4d4fdac4fabaf03207306417798be1ac76b43173e2e518d4c9d8af1c", 5197, "姥姥", "lǎolao"],
  ["CAZH01-U04-W17", "455b95a85c77435bd604eda12173ad969570c233524386ede2c15652725e10d3", 5197, "姥爷", "lǎoye"],
  ["CAZH01-U04-W18", "8e893d974b5b36dbc81b72621e73b63d3946888383494c7143c5ee648f59e4b9", 3577, "有", "yǒu"],
  ["CAZH01-U04-W19", "4600012fa17c1df76a5b2685d59aa2ded095506850fac826cef3b98219f319ea", 5845, "没有", "méiyǒu"],
  ["CAZH01-U04-W20", "b5519b0e3d223b0f5ef741f6c3c5ab40c4c9fea0d677e64c0151521f256e9b62", 3793, "和", "hé"],
  ["CAZH01-U04-W21", "845163bf981648e21dc25711621fb0ebe131dad65abd843b2b6153b022673a00", 3685, "口", "kǒu"],
  ["CAZH01-U04-W22", "df03a4269058effd38e503aaab1ec95935811a2b47cd52de464f0e7f5f8a609b", 3360, "大", "dà"],
  ["CAZH01-U04-W23", "2ec3f6a0e69b1d79bca5ba22167d5a69e8ec48d60f8a17214bf60db59bfdb2d3", 4117, "小", "xiǎo"],
  ["CAZH01-U04-W24", "8bcc645a04e9eff64b852f81d3592638460d07ab0ef3455f44404c87d1710571", 5953, "亲戚", "qīnqi"],
  ["CAZH01-U04-W25", "27b497879f730850cc4630b98417598677f8a390688330aade27b0d530452811", 6385, "结婚", "jiéhūn"],
  ["CAZH01-U04-W26", "6dff13217184274ca19982431646a81ccfb0448a959daaafc73c31d3c29979b7", 3144, "爱", "ài"],
  ["CAZH01-U04-W27", "07f7a1bd783a8725a4861dd1cf150b5bc914d9adf4d813536ddff75a87cf14a0", 5953, "照片", "zhàopiàn"],
  ["CAZH01-U04-W28", "12787f0c88d082bb2921c0d389e8c4966d7660f545c503faca3de851ba15cbeb", 3685, "这", "zhè"],
  ["CAZH01-U04-W29", "58df0266b4e8431a99586a65f80c7ed4c5ea354fc93c1973ec72a0b09b1dbb8e", 3468, "那", "nà"],
  ["CAZH01-U04-W30", "3d3fdcb26d20c1fdcc3e32d77ac4594dd79095264c3defd085065c495d5349d0", 2928, "的", "de"],
  ["CAZH01-U05-W01", "582790745ce82cc1bd921ee93e0cc698946f8b5b2d2c531d2c6f09c6e53e9cd1", 3685, "吃", "chī"],
  ["CAZH01-U05-W02", "11022e3e11a924d4f3258f5c4cf9d8f5690ba591d36c9e096fc82983110dc924", 3685, "喝", "hē"],
  ["CAZH01-U05-W03", "3c37526346204e93819b687f22505ffcec9a5ac03f3e530ac344aaf69f2e3b78", 3793, "饭", "fàn"],
  ["CAZH01-U05-W04", "9cf971e0028ce2b7e7ed8f557d3bb626f753caf19f76fd55ae9beafa7c1550aa", 5953, "米饭", "mǐfàn"],
  ["CAZH01-U05-W05", "0b4f0660161e761943ff7917259bdcaa085d8035233701b3fa0d823b32b527ad", 6169, "面条", "miàntiáo"],
  ["CAZH01-U05-W06", "5add045279dbab6d1f441c369593efa53a93bdfdf62099538fc8e6b4d0b18054", 5953, "饺子", "jiǎozi"],
  ["CAZH01-U05-W07", "653641914d0771ec36079ba8f8f59f7ed17e5a689d45aac60d835938e3123abc", 5305, "包子", "bāozi"],
  ["CAZH01-U05-W08", "3000baee81cadac7a152be7ddee8f7af0756be49ecf86e41168e7a91ee21cb3c", 5629, "面包", "miànbāo"],
  ["CAZH01-U05-W09", "e872eebbcb27be8143eb7b35771ca9c2a70c549b6d282de448e17b027f5d3df2", 3577, "菜", "cài"],
  ["CAZH01-U05-W10", "2a33df2992d9e47a783508c0e104c0ff1d61a59c064581ff29a7e4697172b356", 3468, "肉", "ròu"],
  ["CAZH01-U05-W11", "4ec648db1921d520f3e2d4a97d6843e6a550dfcef85fa1fa3fd72279edde2d84", 6061, "羊肉", "yángròu"],
  ["CAZH01-U05-W12", "8d83a5c975b7ecf3986062f2fac953cb1c9f5032f9f933c2afb099cbe8c6301d", 5737, "牛肉", "niúròu"],
  ["CAZH01-U05-W13", "b604a65b3407706223f795c7e0a91193fd6e5787e063ce7ea9b79f78f6c15387", 5845, "鸡蛋", "jīdàn"],
  ["CAZH01-U05-W14", "dc05f2f05eec3bfbb997da4c2633220a4d7326401b134549aa5012452e7f60d3", 6277, "水果", "shuǐguǒ"],
  ["CAZH01-U05-W15", "36cd51f7585ef0afb3b47ca92548f382e8085bce0749a6433b5f86d4c512779c", 6169, "苹果", "píngguǒ"],
  ["CAZH01-U05-W16", "d2a4a4e784679f94e67c3af6c559c2e1669c052e16cdeedb0fdf6f3816fff79f", 4009, "水", "shuǐ"],
  ["CAZH01-U05-W17", "50dc4fa82e7b33d97fe90d711890ff32770748993a02464795027e06915a443d", 3901, "茶", "chá"],
  ["CAZH01-U05-W18", "ea0ef6c269d65e1dd4f5748fd2d6dbf4ba467e1dbb235b13b8c49dc7d3bdf8c7", 5845, "牛奶", "niúnǎi"],
  ["CAZH01-U05-W19", "84e1373d0d7bea4c279372dcad0685d5855c053df11be29e076db9a0d9a46774", 5737, "咖啡", "kāfēi"],
  ["CAZH01-U05-W20", "26805a3e5d1c8369181d01d99d23e667fdd8aecb4a05efdf9254bedc3c46be37", 6493, "饭馆", "fànguǎn"],
  ["CAZH01-U05-W21", "e9c703f8488c005418689f9676d0fb997f2f8af0f5b150871c072d4ee27171a0", 5845, "菜单", "càidān"],
  ["CAZH01-U05-W22", "3790cacddb5df0c92171a94a6d10fb282583b5c51c2564203a7dac79a330c773", 7897, "服务员", "fúwùyuán"],
  ["CAZH01-U05-W23", "2a72178a647810dec39892059c950195c0d51ff6973131540de1f751b7caae73", 3144, "饿", "è"],
  ["CAZH01-U05-W24", "16bc919d997a9e5c1a12aa1dc85519d468e24a7e3ac0a8fc25ca71b1252b321d", 3685, "渴", "kě"],
  ["CAZH01-U05-W25", "9c60a84642cbad0f0ee648884f2d48170fddeb930fe505aad28483bd6173cc68", 6169, "好吃", "hǎochī"],
  ["CAZH01-U05-W26", "a2d3d164ad8ad87afd9c7480db318df82a27eaa3ed8dd926b8619cd07c334c18", 4117, "想", "xiǎng"],
  ["CAZH01-U05-W27", "fe21ba644ed33e474f0cacbb83bcae63435ca4dacd37a2a8b133b1f80815c066", 3468, "要", "yào"],
  ["CAZH01-U05-W28", "9dc3714f9c7a28445dd85d070c58a83d73109b085007828350550ea5f52431f5", 6169, "早饭", "zǎofàn"],
  ["CAZH01-U05-W29", "7f3ada8bc7bcd048aad64747761b3ba78343aaf4932e751325e9910c00dd243a", 5953, "午饭", "wǔfàn"],
  ["CAZH01-U05-W30", "ffa8c7f7b42e80e6152ab927043f309f331a4513af8704328d4aaa0b49fcd502", 6169, "晚饭", "wǎnfàn"],
  ["CAZH01-U06-W01", "09fc77fbb46b4207dc6828e04b882272e39316ca8293d488bee9ba0be16657e2", 3577, "买", "mǎi"],
  ["CAZH01-U06-W02", "13bbdc9a3b8d4a61b493226bc720c9896e6ee82e903b737d6b4269b1d16b6b42", 3468, "卖", "mài"],
  ["CAZH01-U06-W03", "5e9b686847fd21acc3e5adcf8d7bb4d1194ee146ffbb21f17aa1cf1848511299", 4117, "钱", "qián"],
  ["CAZH01-U06-W04", "b080288586ad358396f25eeb34a3ef5492c2401d7e3db9936a5dbb502c5ae346", 3901, "块", "kuài"],
  ["CAZH01-U06-W05", "f190095de44ad7619e50beff588ca2605df66c065cc77ee1ed68a65fe8147a97", 3577, "元", "yuán"],
  ["CAZH01-U06-W06", "e306fca7ba805b161d33fd4ae4a0ecaa0bf8a8d43222131c5bc5db30c2748807", 3577, "毛", "máo"],
  ["CAZH01-U06-W07", "feda193b985163d27570423304bacbd206081fd4c38bc1d951c49ecc39c24d54", 3360, "贵", "guì"],
  ["CAZH01-U06-W08", "5c2adbcf6ed27a026a97ba67c1914292d1b04c4f5e20192789e37259a32664a0", 5521, "便宜", "piányi"],
  ["CAZH01-U06-W09", "64dacf3e50294ac14ea1e1881c0524b3602499ac7af4bff7333fc17667389c4e", 6061, "商店", "shāngdiàn"],
  ["CAZH01-U06-W10", "be4e6bcbe81dc593a3069ef202b37abb0f84f21beedb6dd237d38fc6b3e0c478", 5953, "超市", "chāoshì"],
  ["CAZH01-U06-W11", "93e8bd89c45548a2e5b08bef15fe3ac45f44b13036a73faa0e9c5af8a6029235", 6385, "市场", "shìchǎng"],
  ["CAZH01-U06-W12", "c935df1e940a1ad1d815304864ee417a575975364ee5ae723d9763700d8a0aca", 5629, "东西", "dōngxi"],
  ["CAZH01-U06-W13", "b27c31ddda941e33f87bc197af15c1671259ea6d39d9bdd1af8d4a7677ba948b", 5197, "衣服", "yīfu"],
  ["CAZH01-U06-W14", "7cad503732813171dd674ea849e777faa46dbd17fc10b56ad3d281903e9dbee0", 3793, "鞋", "xié"],
  ["CAZH01-U06-W15", "fe427003a97b552e1705346dc0534e81abdb12b8b6e8825eed58ff2e3e7ced19", 5305, "帽子", "màozi"],
  ["CAZH01-U06-W16", "86ab1fa0a85f02223b0a478936359685907d7f306e7a04d71545913b1788c2f5", 3793, "件", "jiàn"],
  ["CAZH01-U06-W17", "b3cf1182522d0277d37606a3b79632d74d8eecffadc82f33716edf256a790699", 4117, "双", "shuāng"],
  ["CAZH01-U06-W18", "5f9098f5f13f52e58d9b370d36a52e068daa19451bd104cdcc1e302252dfcb04", 6061, "大小", "dàxiǎo"],
  ["CAZH01-U06-W19", "a4ad0c083d32feb61202f60354a22e4045ca4ac9926a5445f011c125edb5e06e", 5953, "颜色", "yánsè"],
  ["CAZH01-U06-W20", "c92fbdf31ccca8f035c3d69e062f3f622ef1204cb45bac525c2df17e8cb33897", 6385, "红色", "hóngsè"],
  ["CAZH01-U06-W21", "ceb317bde86addccc6d0b3231ed6ecbd9e7060fd2d7e29e2d500f923f7dc3b6e", 5629, "白色", "báisè"],
  ["CAZH01-U06-W22", "1176bca00efb51d33dc444dc59e00cca0998df18743bb14ac2e9285d43e2135d", 5737, "黑色", "hēisè"],
  ["CAZH01-U06-W23", "cc675d941145898483c268f84ed05c2805e6d8194c2e08e297e967c7c042b204", 3577, "试", "shì"],
  ["CAZH01-U06-W24", "c51694f980e40def28d40259ffa314d367e1d7a9b2662a9de667eb75c4cbd72a", 3793, "看", "kàn"],
  ["CAZH01-U06-W25", "a667f716996d6e0c8ddfdbe2857c381849c8f25e0486564818d416e36fdb2a9e", 3577, "给", "gěi"],
  ["CAZH01-U06-W26", "d6869ff63c2e2130f720fe539227fcb0c9db31420e2661878d87d092584d44a0", 3793, "找", "zhǎo"],
  ["CAZH01-U06-W27", "d09a26721a72779b0121b49d4e8f4d20f743de8f37339ab5489812310d7ad559", 6277, "付钱", "fù qián"],
  ["CAZH01-U06-W28", "1c3ffd9dce29dacd552e0701c6a2223236a5db1b1a9f07dfb6da88bca10b21a3", 6277, "现金", "xiànjīn"],
  ["CAZH01-U06-W29", "92dfc2824c11d7654574fdb6bb54fb115e0e36a81ce2b33e8227497e96e52a0b", 8869, "银行卡", "yínhángkǎ"],
  ["CAZH01-U06-W30", "74b881a3b704c6de8b4c2c8c51461dce1df1c3e9e95c7f6c5657fd851b09cb4d", 5953, "一共", "yígòng"],
  ["CAZH01-U07-W01", "a73aeedafe4412b317d2bf418a466d49594050c8d03f2c9986ccce8d153feace", 3685, "去", "qù"],
  ["CAZH01-U07-W02", "3c20a7c9df91f536b83014880cd31aea525d14269a38a2f0401ed7f3f7ffc3e9", 3360, "到", "dào"],
  ["CAZH01-U07-W03", "53006c254743940d8daad8f68f543ea911dcaf1537e1bc2834e6eb3a0b21f3ce", 3793, "走", "zǒu"],
  ["CAZH01-U07-W04", "a9d1c3e2296af431bf3e8f32e4a279fb3146e7f88807afda3e78aff821afc2e2", 3685, "坐", "zuò"],
  ["CAZH01-U07-W05", "a4513cec50d582d1dea3eceadc29d67b10f9e6aaca89ef44bbf25f71ee89bf5f", 5845, "开车", "kāi chē"],
  ["CAZH01-U07-W06", "5ee3bb191cb3a56b94a068a18e52a1d3fd25876f8e4cc8ae73cf4405b68a9f27", 3685, "车", "chē"],
  ["CAZH01-U07-W07", "4ae73ef3139a39fc086ebf65b8495a8eb0dbebe07c768d7598496b865a1a9832", 8329, "出租车", "chūzūchē"],
  ["CAZH01-U07-W08", "d8d3c17abcfe6e45347270e0a1752a8febbccda7cd3f1a15e0b608022a96b08e", 10813, "公共汽车", "gōnggòng qìchē"],
  ["CAZH01-U07-W09", "04b3db7074cc5bebee8b260f13514a6f325da8bac29bf0fcad3cc69cd27243d1", 5629, "地铁", "dìtiě"],
  ["CAZH01-U07-W10", "0dd71df7f0000f91de4ee09333375d440f60f82946ae4d495212f259235d7ccd", 6277, "火车", "huǒchē"],
  ["CAZH01-U07-W11", "b7b771c906cddbeb39c90eb43305a8fe2e24f7c6db9999daf43f7ab501ec1ea6", 5737, "飞机", "fēijī"],
  ["CAZH01-U07-W12", "aa1c5ca3915cb674823de01b48ded8f35339065b51c0ba74fd130d51c850bf65", 8761, "自行车", "zìxíngchē"],
  ["CAZH01-U07-W13", "1aed2d9c92965891863e1b92dcb6f0cd32369b7f476047dcc91bd3bb5fb5132f", 6277, "车站", "chēzhàn"],
  ["CAZH01-U07-W14", "2a2a5336024671d83e9d3cee6bbcb0852af3fee24dd02ce185745705d85f1dcf", 6385, "机场", "jīchǎng"],
  ["CAZH01-U07-W15", "51490d36536c114950a8eff5d573ec214aeb495315d67c02601c9d260d967cbc", 8761, "火车站", "huǒchēzhàn"],
  ["CAZH01-U07-W16", "63148f6127139929ea61b5cfaaa9e8445490e89bd19235eed5ecdf87e3ebac98", 3793, "票", "piào"],
  ["CAZH01-U07-W17", "a69981cfe9492dac2ea33ee3724a20861c44e6811ae129e5848dafb438babbc0", 3360, "路", "lù"],
  ["CAZH01-U07-W18", "98ed41b494cf56ecf273e081021cd260ea1d0677a326da097f325a9a4f27b147", 3577, "远", "yuǎn"],
  ["CAZH01-U07-W19", "9546405902986328aec67cb0acc7d585f7ad4fb7da8a6e3dcb22ed07a7d314fa", 3793, "近", "jìn"],
  ["CAZH01-U07-W20", "baae905ecc2950c05d8fc72a788eca86f14f8d994553e5eae2b4e2b8146c05af", 3793, "左", "zuǒ"],
  ["CAZH01-U07-W21", "19c4b670162f5a6b2d46bdb101b5e56a6705cad5f0bf8618fca4df0ac338328d", 3360, "右", "yòu"],
  ["CAZH01-U07-W22", "967696dfa2ed3aaea3746ae37cff75e72c15f6009b7a130393eac0cc90567ae6", 5953, "前面", "qiánmian"],
  ["CAZH01-U07-W23", "48ddfd5d8c024b8267ab73e263f4203f42c82819eb930a1ab87e555817bfe2fc", 5413, "后面", "hòumian"],
  ["CAZH01-U07-W24", "2e01a7b782912729af94db4e1833b5e7117cee9c351dffd25143e4972ff46bdb", 5845, "一直", "yìzhí"],
  ["CAZH01-U07-W25", "b6f6f8c76bbfecff73c334cf947045340e2b8f205596d3288b827266340d11f5", 5521, "怎么", "zěnme"],
  ["CAZH01-U07-W26", "1071fc0b44970e1750a16b993df3d707b6afdc6a06b82f3723c6b592f6371887", 4225, "从", "cóng"],
  ["CAZH01-U07-W27", "03b37524b9b03d3e458f2b86b5686cc6f7dfa84c39f81fcf85c2047e90ee150f", 3685, "离", "lí"],
  ["CAZH01-U07-W28", "cf016c1fce9f21e92ac7862180bcadfefb652fbe72426f893f8bd1be79b8d045", 5953, "下车", "xià chē"],
  ["CAZH01-U07-W29", "6aa2c5ad928bf556dbe1c1e5e49a783380549752e9d99165367b41f776bf429e", 6277, "上车", "shàng chē"],
  ["CAZH01-U07-W30", "58d506dd4af97c182598e464e40c932a222c3c0b6b907ca3c5ece7660bb315af", 5629, "地图", "dìtú"],
  ["CAZH01-U08-W01", "537eeece1f2855af1fe8ae012187e9e02dde15c54584cd186c57be98e9c5f867", 6169, "时间", "shíjiān"],
  ["CAZH01-U08-W02", "b27d246900b9bc4b181697f5336496d72a72aee36d18ca2b1c45563b47066e3b", 6061, "现在", "xiànzài"],
  ["CAZH01-U08-W03", "892aecbe4f4cac21ae8a88d38a23b779b95f8bd3664a44051e3a8b56b205b9ec", 3793, "点", "diǎn"],
  ["CAZH01-U08-W04", "7f6517dc32deefb23d571f3b6855024f11c8ba95e2de2e2e898dac1ee5581e22", 3577, "刻", "kè"],
  ["CAZH01-U08-W05", "18e2024dff110d46f30375d68aab40a76ed81072cbc8d7784d233fefbaa8bfbe", 6493, "小时", "xiǎoshí"],
  ["CAZH01-U08-W06", "e5d48d54774ecff216b7465c4e3f8b204153f4ff8b3c8c6d1c467453f08dbd9b", 6169, "今天", "jīntiān"],
  ["CAZH01-U08-W07", "49de31032763876d034e34b9b6915ace0161854959ce2a70f2e1a7086f787cef", 6277, "明天", "míngtiān"],
  ["CAZH01-U08-W08", "8e0c28520afe68cc52739e928e9ba1329f4f70243b17f411f46ab67f2469262a", 6061, "昨天", "zuótiān"],
  ["CAZH01-U08-W09", "aed08c8c73b4cafd03af1bc2bd7bd88739fb7d48bab806510cba46c675b508e6", 5953, "早上", "zǎoshang"],
  ["CAZH01-U08-W10", "36f4a5fd7f317ad25e17e8263b509627bc10895cb3f6224cbc0570932a383910", 6277, "中午", "zhōngwǔ"],
  ["CAZH01-U08-W11", "8ab503a93695a7ae0b0dacf6a771899b16f591fcc67292d956cbfb3f159c548e", 5845, "下午", "xiàwǔ"],
  ["CAZH01-U08-W12", "b0af32e7de72ddb977d1ec747da22fcf8191125e6b53767daa03e5e27500c31b", 5953, "晚上", "wǎnshang"],
  ["CAZH01-U08-W13", "746815ecc7e3ea566873020f5506fc8482945798525949466cb0c630416d20eb", 3793, "年", "nián"],
  ["CAZH01-U08-W14", "1684f8cc39040339f35d8eb02250d8f557039db5d5cadede0b98bc5f23cb6677", 3144, "月", "yuè"],
  ["CAZH01-U08-W15", "2d2681978d2d439e8cd5ec06c16aed5e4a27b7ea5023c37d3c119f6d4abb1891", 3468, "日", "rì"],
  ["CAZH01-U08-W16", "08adf383f6eff2783d13ff572f2c2996712edac16da55a860c9cdca8ddf42d8f", 6277, "星期", "xīngqī"],
  ["CAZH01-U08-W17", "5f452bc0514ac65eeedc1174222dbd2043ebc76b07a802e2c71a251dd18f623f", 8329, "星期一", "xīngqīyī"],
  ["CAZH01-U08-W18", "bd46f7f5cd3ee2e9f66803667e53d231246f83fdd66ac2f4b4507edbafa675ec", 8653, "星期天", "xīngqītiān"],
  ["CAZH01-U08-W19", "d2e1abbe2aa5783aa883a494364a796cc73ff2ede12a2ee61fb923e73a0ea7de", 5737, "周末", "zhōumò"],
  ["CAZH01-U08-W20", "3a302c60c86ee30d1f5f77a082258f49a55831f405b30b894b66402d6d9430d9", 6169, "上午", "shàngwǔ"],
  ["CAZH01-U08-W21", "65e9e79d479987b47d0a98be51e0ae9e0037ba7288918920ee461185bb9e52c5", 5953, "生日", "shēngrì"],
  ["CAZH01-U08-W22", "1bc30ff31e26677a95ff13409521c937fb0f35a1b6a39721fb4bf1948682af38", 9841, "什么时候", "shénme shíhou"],
  ["CAZH01-U08-W23", "f54b07db9c43e73162b4f8c216c4be3f0ba3301d139f7800c7f614277226ddf9", 6277, "以前", "yǐqián"],
  ["CAZH01-U08-W24", "3a0b3d0d3ff2bd0386b73cca67c074c04684730b6c30e7c57578cf4f56bbb006", 5845, "以后", "yǐhòu"],
  ["CAZH01-U08-W25", "6ffd73321bb11b68b6efe9b49cc5d45e73af66cab781718d2052961a47753cb3", 6061, "已经", "yǐjīng"],
  ["CAZH01-U08-W26", "4c02b1c5046f1861f149b82bcd9a6811a119195d8965eb8f1db1c045446a596f", 3793, "早", "zǎo"],
  ["CAZH01-U08-W27", "3d21674c29e0a4450fd8cea4f8b1442f009ba8a86c96e1092839df082ffe2aa7", 3793, "晚", "wǎn"],
  ["CAZH01-U08-W28", "ae34d53a4db3d703b5ae98d8f3a0389610844cd1e9cf030833fb05b0d8baa4e9", 3685, "等", "děng"],
  ["CAZH01-U08-W29", "ddbdd5e4174e73fb1ec3412a9f81fff55cb8e95d064bb1163ce1370565e0309b", 6277, "分钟", "fēnzhōng"],
  ["CAZH01-U08-W30", "43dc7182fa0d64aefda760ec4b90663dd946582c96c300f39f295bdcfefc9162", 6169, "去年", "qùnián"],
  ["CAZH01-U09-W01", "34119e171f32a833840105c3ba6c15fa023fa92d461f2be1e621fce9ca75e21d", 6385, "学校", "xuéxiào"],
  ["CAZH01-U09-W02", "41b5939668df4774bb3ea56bbaceda4170efbc7dcfc452508ac17235092a0b61", 5845, "大学", "dàxué"],
  ["CAZH01-U09-W03", "99275fe86d1dd901a9400c18a235aad8217353a22447ec269f49cfc39435058b", 6061, "教室", "jiàoshì"],
  ["CAZH01-U09-W04", "e87ea3b77b43847eb5b0c5229b14bda3ba9f67f771b7a976b13ddbaf9dc8ae7a", 6277, "学习", "xuéxí"],
  ["CAZH01-U09-W05", "9a7f0b9b63b83751de57de6eff5cd7f2f0500163ee4fa73c3ddfbc795e103c27", 6061, "上课", "shàng kè"],
  ["CAZH01-U09-W06", "2adaa46631f6151d887d8630b2432914c8953dd8d8d5aa43c0b86fa452483794", 5845, "下课", "xià kè"],
  ["CAZH01-U09-W07", "db9b26a24d6d0cecc0ac67533b8955960d74a5ec302b864045f672752562210c", 6493, "同学", "tóngxué"],
  ["CAZH01-U09-W08", "41fe07b0860fe3438cf55836042353e55e880e29b0a4fc5278b50e2f7953bc50", 3577, "书", "shū"],
  ["CAZH01-U09-W09", "64eb0896b8307ba41a76fdf17c35faba3f51fe00770cb3659c9b4c330ed0fcfe", 5629, "本子", "běnzi"],
  ["CAZH01-U09-W10", "41962883dbb1f2c9c396feb748024f601f51d664f8e5e043953d777dcaacac3b", 3577, "笔", "bǐ"],
  ["CAZH01-U09-W11", "45cafcd10ff5619ce66a86d78bca84c84c647790f93f22ed0161f95ddcfe243c", 5737, "作业", "zuòyè"],
  ["CAZH01-U09-W12", "aac5d61d143ab60cfb47bcdd08577e8124ff0d0e60fba945b42dcb40d83dd31e", 5845, "考试", "kǎoshì"],
  ["CAZH01-U09-W13", "91d95e02bb5d4aa8d3d0626112f02eff6fec58ec1e02d1bd7edbd5a5d7dc1e05", 5845, "问题", "wèntí"],
  ["CAZH01-U09-W14", "d826f2be6faa7819adb802ff7210c88186a5ad4d19931d2ff042fabec86d7d05", 5953, "回答", "huídá"],
  ["CAZH01-U09-W15", "fb4a7faa25ba9f7b821aa9e899362ddbd959dc455a8bfce0f76244557d5ca698", 3793, "写", "xiě"],
  ["CAZH01-U09-W16", "be51287f4f6220ebf96fb84acdc6be939a76d4e51b972f5dcc432cfeae45b385", 3468, "读", "dú"],
  ["CAZH01-U09-W17", "9d118179d90f3ef32457077d91976294c5935cee773a55804057967eb97783de", 3793, "听", "tīng"],
  ["CAZH01-U09-W18", "9b144ac0c9ac9c8a4c2d4b609295b6a5fbb22101e822217a77b8592781fcb914", 6061, "汉字", "Hànzì"],
  ["CAZH01-U09-W19", "8f62660288af37e297d570a8a8d5f28b79adb63b3e1f0ec5b6906f001976ec6e", 5953, "工作", "gōngzuò"],
  ["CAZH01-U09-W20", "bc29e1450eae594f414179ab8478254abeb1b1c17e229da4e490955aa0ba7d7a", 5845, "公司", "gōngsī"],
  ["CAZH01-U09-W21", "2f17f7c1effc7434f44bc934e198d7223bcbb9323bc4dc33ed98f7af56f2abe9", 6169, "工人", "gōngrén"],
  ["CAZH01-U09-W22", "2eb4c6aadc0635a0551288401a52b867bcb319a1bd47b50da2974d1bd6c36dd4", 5737, "司机", "sījī"],
  ["CAZH01-U09-W23", "78565bbf311b96a2235acbeb5b9bcb08dc3f5a6da2ff6b44e96030d4b1dab25c", 6169, "经理", "jīnglǐ"],
  ["CAZH01-U09-W24", "132b88022f4a7cc35d27042b55c9a52916ea769d34b978f0d2a8874dbaf3bbc5", 8221, "办公室", "bàngōngshì"],
  ["CAZH01-U09-W25", "5b462687314fd10404ae7eca60db58f9953d95772b100a45b7c276227566b415", 6169, "上班", "shàng bān"],
  ["CAZH01-U09-W26", "4af517605b1070d2b016402faa195ddc99d4bfd4463b8934bfa8906dd1f2686e", 5845, "下班", "xià bān"],
  ["CAZH01-U09-W27", "9b767d49f40ccc6902dd68b73fcfe80fd27b5046a9ab214046e6e19c8e2aa336", 3901, "忙", "máng"],
  ["CAZH01-U09-W28", "f7711ce14d71c6b2272aa37c4c23aee0bf51094eacc6a64eeb81036a06784306", 3360, "累", "lèi"],
  ["CAZH01-U09-W29", "ec4d6223e3e729d648c43eb5233e986fdd4540e6a567ae6ec86a9710b448de15", 5629, "会议", "huìyì"],
  ["CAZH01-U09-W30", "fc006e69f37a1476bf750c5d601f0f589592971785d0ce012f6dbb0b0e964319", 5737, "知道", "zhīdào"],
  ["CAZH01-U10-W01", "34b11a52b6d70e20ce9e32445b22a447a099cf1a4102723ab39ffc7ece35c31c", 5953, "身体", "shēntǐ"],
  ["CAZH01-U10-W02", "764f15c9d8d390ace4a24cb28a2f686016248a7457ebccf5dd242d3dfb98041e", 5413, "医院", "yīyuàn"],
  ["CAZH01-U10-W03", "0e324a3ff028d4d91acf6e9691820fc7c35c8beba7ebb9ac9f57e8df627e0f75", 5845, "医生", "yīshēng"],
  ["CAZH01-U10-W04", "10db5ca1045122c05407450754a8a3a40a8252c2403678331394e4d5b83ab799", 5521, "护士", "hùshi"],
  ["CAZH01-U10-W05", "c333748171206ba7886c37cbc324f6cc086c587f7871f60614c44bc89f65789e", 3468, "药", "yào"],
  ["CAZH01-U10-W06", "abbb786b997e00e4f3699e43dbb79cf0e4102f9a2eb61743f5032ae65c0e9057", 3685, "病", "bìng"],
  ["CAZH01-U10-W07", "87d5bf26977c510ff074d43e55b5697e443716b96164282b1ca4df046a965125", 6169, "生病", "shēng bìng"],
  ["CAZH01-U10-W08", "a751995e2f124766458b3554685433a285ff18f643b67885315883fe1592fadf", 3793, "疼", "téng"],
  ["CAZH01-U10-W09", "abfe599a1870c0d59ab1e2a1adad48df781104a8c0dbde983c4ffed99f2effb3", 3577, "头", "tóu"],
  ["CAZH01-U10-W10", "54134b328d35668dd333864f0858f8febb6f92f8463eabe0e9c4ccd59d77ed61", 5305, "肚子", "dùzi"],
  ["CAZH01-U10-W11", "34fe8d421ba268af6ff8d518ac4ed1f943126738f8f2ca316b0ab82811a44204", 3577, "牙", "yá"],
  ["CAZH01-U10-W12", "ea787ec00ac58b21e5e762a00c4c10a77e1f1713699b7cc6a32397d0c731c30e", 5737, "发烧", "fāshāo"],
  ["CAZH01-U10-W13", "def6e3a5327a726b68a004c3eb0a072a592ef916f6f21bfa5ce368b2a9fd781f", 5845, "感冒", "gǎnmào"],
  ["CAZH01-U10-W14", "0c183913ff152c263a4d8815458efd2db8bd27867ffca359ff224ca0bcf0b838", 5521, "咳嗽", "késou"],
  ["CAZH01-U10-W15", "63e425daae993ffa093723202fec9172e437448d5a664947b81183fdedca2489", 5413, "舒服", "shūfu"],
  ["CAZH01-U10-W16", "e688db6c5534544bfc42af20e9c962d1aeb14b9cdc84596b8bcad8ab9a065109", 5629, "休息", "xiūxi"],
  ["CAZH01-U10-W17", "3fb42d7f4894e6a2ebd8d91de94aa0e3e22ca37d6b40fc0eb0c08d8655fdc4ef", 6169, "看病", "kàn bìng"],
  ["CAZH01-U10-W18", "bed171a955d0cbe7193bb09d1701251d3bd90003412d4ee42f4e4f1a57db023a", 6061, "帮助", "bāngzhù"],
  ["CAZH01-U10-W19", "9922ec034ca22c91ee5f629fe81d7ec9fed638d9a0b863870725117d5bc21069", 5953, "救命", "jiùmìng"],
  ["CAZH01-U10-W20", "fdb5701fb3f23ae09cece65316179b3efd9a11d4acf44bdc585256cf1cd95e01", 6601, "小心", "xiǎoxīn"],
  ["CAZH01-U10-W21", "b5051e6376910c805d9385e9acbc0c88278a7b26fc60486dd2957311db8bfec0", 6061, "危险", "wēixiǎn"],
  ["CAZH01-U10-W22", "1e2a5057a7fc4acf85710aaa61fc0caad63230ea74a1e2a521b1a11a163ee27f", 6601, "警察", "jǐngchá"],
  ["CAZH01-U10-W23", "ba516d363740866d6c968acf79f801de0aae24692fdf277a8e27af124a49f497", 6061, "厕所", "cèsuǒ"],
  ["CAZH01-U10-W24", "a94923f51bfd6b13be1990733ff4508920b5db66f154ad150be3bb6c8cf9dd2e", 5737, "注意", "zhùyì"],
  ["CAZH01-U10-W25", "fa40bd4f6ce407b046e1b3802bf3e04c243ca15e80af01acd578259d5cdbf753", 5845, "可以", "kěyǐ"],
  ["CAZH01-U10-W26", "45e1fa0fd670a67701d99747f91b73eea4e3c4511d837cf1d726a20d02ba0265", 6385, "请问", "qǐngwèn"],
  ["CAZH01-U10-W27", "3c5131a982fc8c48c6fac5b5b22b668cd8c285281a148a7542b23f9d78b928b3", 8005, "没问题", "méi wèntí"],
  ["CAZH01-U10-W28", "2f04c296cc24fbbbb05033386806da7e2a9a2b7691a389c9f400a101adb66d4f", 6277, "健康", "jiànkāng"],
  ["CAZH01-U10-W29", "8d858ea5cba1cca0990155a7bb9f8f47b3ec9fee7857a64d215dedc7042165c4", 14377, "谢谢您的帮助", "xièxie nín de bāngzhù"],
  ["CAZH01-U10-W30", "7679778520ceffac940242f495324aa728992c02b95b4b8574dcfd412fef7c0f", 8329, "下次见", "xià cì jiàn"],
];
// END GENERATED DEFERRAL TABLE

/** @type {Map<unknown, Readonly<{ sha256: string, bytes: number, chineseText: string, pinyin: string }>>} */
const deferralTable = new Map(deferralRows.map((row) => {
  const [wordId, sha256, bytes, chineseText, pinyin] = /** @type {[string, string, number, string, string]} */ (row);
  return [wordId, Object.freeze({ sha256, bytes, chineseText, pinyin })];
}));

// Yes only when every condition holds; a missing clip, lesson, word or member
// simply gives no. Never fails and changes nothing.
/**
 * @param {unknown} clip
 * @param {unknown} lesson
 * @param {unknown} word
 */
function isStaffReviewDeferred(clip, lesson, word) {
  if (!isJsonObject(clip) || !isJsonObject(lesson) || !isJsonObject(word)) return false;
  const row = deferralTable.get(word.id);
  const pronunciationText = memberOf(memberOf(word, 'pronunciation'), 'text');
  return row !== undefined
    && clip.syllablePronunciationReview === 'not_started'
    && clip.actualListening === 'not_started'
    && clip.staffReviewDeferral === deferralPolicyMarker
    && lesson.sourceDocumentSha256 === expectedSourceDocumentSha256
    && deferredCourseVersions.has(lesson.courseVersionId)
    && followsCourseIdRule(lesson.courseId, lesson.courseVersionId)
    && clip.courseId === lesson.courseId
    && clip.courseVersionId === lesson.courseVersionId
    && clip.sourceDocumentSha256 === expectedSourceDocumentSha256
    && clip.role === 'syllables'
    && clip.wordId === word.id
    && clip.sha256 === row.sha256
    && clip.bytes === row.bytes
    && word.targetText === row.chineseText
    && pronunciationText === row.pinyin
    && clip.expectedText === row.chineseText
    && clip.expectedPinyin === row.pinyin;
}

export const __ChineseStaffReviewDeferralV1 = Object.freeze({ isStaffReviewDeferred });
